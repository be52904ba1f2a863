#include "match/manual/gesture/path_renderer.h"

namespace qx {

void PathRenderer::Reset() {}

}
