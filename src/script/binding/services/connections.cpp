#include "script/binding/services/connections.h"

namespace qx::Script {

Connections& TheConnections() {
    static Connections connections;
    return connections;
}

}
