#pragma once

#include "foundation/platform/plat_dependant.h"

namespace qx {

/// The work behind PlatDependant::DownloadLargeFile: a request, and a watchdog that reports on it.
Ref<PlatDependant::TaskProgress> StartLargeDownload(const std::string& uri, const Ref<Stream>& destination,
                                                    bool isRangeEnabled, const PlatDependant::DownloadDone& onDone,
                                                    int pollMilliseconds);

}
