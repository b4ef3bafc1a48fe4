// What the engine document asks of the program around it: the component
// dialogs its commands open, besides what both programs' documents ask
// (common/DocumentHost.h: the field editor, the main frame, the sweep
// dialogs and the hand-off of a sweep's marked results). The program
// installs its own host; until then the default one answers every dialog
// with Cancel and leaves a sweep's marks on the sweep.
#pragma once

#include "common/DocumentHost.h"
#include "framework/Framework.h"

class CFileSpec;

namespace torvane {

class CIterator;
class CTorvaneDoc;
class CylHeadFlow;

class CTorvaneDocHost : public CSweepsDocHost<CIterator> {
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
    // The program has a Quick Iterator (its command is greyed without one).
    virtual bool HasQuickIterator() { return false; }
};

// The installed host (the default one when none was installed).
CTorvaneDocHost& TorvaneDocHost();
// Installs `host` (null: back to the default); the caller keeps it alive.
void TorvaneSetDocHost(CTorvaneDocHost* host);

}  // namespace torvane
