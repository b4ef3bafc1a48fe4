// What the engine document asks of the program around it: the component
// dialogs its commands open, the two sweep dialogs and the hand-off of a
// sweep's marked results, besides the field editor and the main frame. The
// program installs its own host; until then the default one answers every
// dialog with Cancel and leaves a sweep's marks on the sweep.
#pragma once

#include "common/DocumentHost.h"
#include "framework/Framework.h"

class CFileSpec;

namespace torvane {

class CIterator;
class CTorvaneDoc;
class CylHeadFlow;

class CTorvaneDocHost : public CDocumentHost {
public:
    // The airflow dialog on the document's head-flow data and airflow file
    // field; on OK both hold the edits.
    virtual bool EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile);
    // The custom camshaft-type dialog, starting from `currentName` (may be
    // null); on OK `enteredName` holds the name typed (empty for none).
    virtual bool ChooseCamTypeName(const char* currentName, CString& enteredName);
    // The cam manager and the cam event calculator on the document's cam;
    // true when they changed it.
    virtual bool ManageCam(CTorvaneDoc& doc);
    virtual bool CalculateCamEvents(CTorvaneDoc& doc);
    // The Quick and the Zuv Oradizov iterator dialogs; on OK the chosen
    // results are marked in the iterators.
    virtual bool RunQuickIterator(CIterator& coarse, CIterator& fine);
    virtual bool RunProIterator(CIterator& coarse, CIterator& fine);
    // The program has a Quick Iterator (its command is greyed without one).
    virtual bool HasQuickIterator() { return false; }
    // Hands over the iterator whose marked results become new documents and
    // starts the main frame's 100-ms timer that makes them.
    virtual void SetBestResultsIterator(CIterator& iterator);
    // The iterator is about to be deleted: whatever holds it lets go.
    virtual void DropBestResultsIterator(CIterator& iterator);
};

// The installed host (the default one when none was installed).
CTorvaneDocHost& TorvaneDocHost();
// Installs `host` (null: back to the default); the caller keeps it alive.
void TorvaneSetDocHost(CTorvaneDocHost* host);

}  // namespace torvane
