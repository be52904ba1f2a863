#include "app/startup/wiring.h"

#include "foundation/connections.h"
#include "net/http/large_download.h"

namespace qx::Startup {

void ConnectLayers() {
    Foundation::TheConnections().download = StartLargeDownload;
}

}
