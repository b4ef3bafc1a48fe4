/*
 * Holds a default host and a pointer to the installed one. The default's dialog methods all return
 * false, meaning Cancel. The pointer starts at the default, and installing null restores it, so
 * TorvaneDocHost never dereferences null.
 */
#include "torvane/document/TorvaneDocHost.h"

namespace torvane {

namespace {

CTorvaneDocHost g_defaultHost;
CTorvaneDocHost* g_host = &g_defaultHost;

}  // namespace

bool CTorvaneDocHost::EditAirflow(CylHeadFlow&, CFileSpec&) { return false; }

bool CTorvaneDocHost::ChooseCamTypeName(const char*, CString&) { return false; }

bool CTorvaneDocHost::ManageCam(CTorvaneDoc&) { return false; }

bool CTorvaneDocHost::CalculateCamEvents(CTorvaneDoc&) { return false; }

CTorvaneDocHost& TorvaneDocHost() { return *g_host; }

void TorvaneSetDocHost(CTorvaneDocHost* host) { g_host = host != nullptr ? host : &g_defaultHost; }

}  // namespace torvane
