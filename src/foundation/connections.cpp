/*
 * Creates the one shared table on first use, with its functions unset.
 */
#include "foundation/connections.h"

namespace qx::Foundation {

Connections& TheConnections() {
    static Connections connections;
    return connections;
}

}
