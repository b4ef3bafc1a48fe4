// CChart2dView: the "Graph" tab of an engine document, the shared graph
// view with the engine program's parts: the document's first and second
// graph view, whose settings the engine document keeps (so the engine file
// keeps what the graph shows); the 19-point result curves; the power,
// torque and pressure combinations; red and green curves; the piston-speed
// zones in engine speed.
#pragma once

#include "common/ui/GraphView.h"
#include "torvane/document/TorvaneChartCatalogue.h"

namespace torvane {

class CTorvaneDoc;

class CChart2dView : public CGraphView {
    DECLARE_DYNCREATE(CChart2dView)

public:
    CChart2dView();

    void RegisterWithDocument() override;
    int PlaceInDocument() const override;
    CGraphView* UnregisterFromDocument() override;
    CGraphView* GraphAtSamePlace() const override;
    // The document keeps the settings of its first and second graph.
    ChartSettings* DocumentSettings() override;
    // Piston-speed zones follow the engine's stroke.
    void ConvertZones(ZoneSettings& zones) override;
    CurveColours CurveColoursOf(int axis, int set) const override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CTorvaneDoc* GetTorvaneDoc() const;
};

}  // namespace torvane
