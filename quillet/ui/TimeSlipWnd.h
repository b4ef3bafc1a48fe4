// The time slip: a small yellow captioned window over the main frame that
// shows the active vehicle's last run as a drag strip's printed slip does,
// elapsed time and trap speed, the split times and the weather. It reads
// everything when it paints and owns itself once made; there is at most
// one.
#pragma once

#include "framework/Framework.h"

namespace quillet {

class CTimeSlipWnd : public CWnd {
public:
    // Made over `parent` (the main frame) at (100, 100), 130 x 180, or
    // larger where the slip's font needs more room.
    explicit CTimeSlipWnd(CWnd* parent);
    ~CTimeSlipWnd() override;

    // The slip of the active document (labels only without one), and the
    // caption of its race length. Returns the client size that shows all of
    // it, a margin as wide as the left one included.
    CSize DrawSlip(CDC* dc);

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    // Grows the window until its client area holds `slip`.
    void GrowToHold(CSize slip);
    // The window size whose client area is `client`.
    CSize WindowSizeFor(CSize client) const;

    CFont font_;
    CBrush background_;
    CSize slipSize_{0, 0};  // the client size the slip last needed
};

// The window there is, or null.
CTimeSlipWnd* TimeSlipWndGetInstance();
// Repaints the window, background included, when there is one.
void TimeSlipWndInvalidate();

}  // namespace quillet
