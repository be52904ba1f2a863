#pragma once

#include "platform/runtime/runtime.h"

// What the app store's downloads and the self-update report.
namespace qx {

class REFLECT QuennAssistantDownloadTaskState {
public:
    static constexpr int DownloadSDKTaskState_WAITING = 1;
    static constexpr int DownloadSDKTaskState_DOWNLOADING = 2;
    static constexpr int DownloadSDKTaskState_PAUSED = 3;
    static constexpr int DownloadSDKTaskState_SUCCEED = 4;
    static constexpr int DownloadSDKTaskState_FAILED = 5;
    static constexpr int DownloadSDKTaskState_DELETE = 6;
};

class REFLECT QuennSelfUpdateTaskState {
public:
    static constexpr int SelfUpdateSDKTaskState_SUCCESS = 0;
    static constexpr int SelfUpdateSDKTaskState_DOWNLOADING = 1;
    static constexpr int SelfUpdateSDKTaskState_FAILURE = 2;
};

class REFLECT QuennSelfUpdateUpdateInfo {
public:
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_CHECKUPDATE_FAILURE = 1;
    static constexpr int STATUS_CHECKUPDATE_RESPONSE_IS_NULL = 2;
    static constexpr int UpdateMethod_NoUpdate = 0;
    static constexpr int UpdateMethod_Normal = 1;
    static constexpr int UpdateMethod_ByPatch = 2;
};

class REFLECT QuennZeltInstallState {
public:
    static constexpr int ALREADY_INSTALLED = 0;
    static constexpr int UN_INSTALLED = 1;
    static constexpr int LOWWER_VERSION_INSTALLED = 2;
};

class REFLECT QuennAssistantDownloadErrorCode {
public:
    static constexpr int DownloadSDKErrorCode_NONE = 0;
    static constexpr int DownloadSDKErrorCode_INTERRUPTED = 600;
    static constexpr int DownloadSDKErrorCode_CONNECT_TIMEOUT = 601;
    static constexpr int DownloadSDKErrorCode_SOCKET_TIMEOUT = 602;
    static constexpr int DownloadSDKErrorCode_UNKNOWN_HOST = 603;
    static constexpr int DownloadSDKErrorCode_UNKNOWN_EXCEPTION = 604;
    static constexpr int DownloadSDKErrorCode_SOCKET_EXCEPTION = 605;
    static constexpr int DownloadSDKErrorCode_IO_EXCEPTION = 606;
    static constexpr int DownloadSDKErrorCode_URL_INVALID = 700;
    static constexpr int DownloadSDKErrorCode_RESPONSE_IS_NULL = 701;
    static constexpr int DownloadSDKErrorCode_HTTP_LOCATION_HEADER_IS_NULL = 702;
    static constexpr int DownloadSDKErrorCode_WRITE_FILE_FAILED = 703;
    static constexpr int DownloadSDKErrorCode_PARSER_CONTENT_FAILED = 704;
    static constexpr int DownloadSDKErrorCode_TOTAL_SIZE_NOT_SAME = 705;
    static constexpr int DownloadSDKErrorCode_RANGE_NOT_MATCH = 706;
    static constexpr int DownloadSDKErrorCode_SET_RANGE_FAILED = 707;
    static constexpr int DownloadSDKErrorCode_URL_HOOK = 708;
    static constexpr int DownloadSDKErrorCode_REDIRECT_TOO_MANY_TIMES = 709;
    static constexpr int DownloadSDKErrorCode_WRITE_FILE_NO_ENOUGH_SPACE = 710;
    static constexpr int DownloadSDKErrorCode_WRITE_FILE_SDCARD_EXCEPTION = 711;
    static constexpr int DownloadSDKErrorCode_SPACE_NOT_ENOUGH = 730;
    static constexpr int DownloadSDKErrorCode_URL_EMPTY = 731;
    static constexpr int DownloadSDKErrorCode_CLIENT_PROTOCOL_EXCEPTION = 732;
};

}
