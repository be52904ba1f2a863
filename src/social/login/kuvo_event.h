/*
 * Fans the results of the login SDK out to their subscribers. A delegate type fixes the parameters
 * of a result, an event is declared from that type, and a Handle method raises the event through
 * Raise, which turns a failing subscriber into a log line. The two crash-report queries work the
 * other way: their subscribers return a value, are held in locked delegates, and are added and
 * removed through explicit methods.
 */
#pragma once

#include "platform/runtime/threads/locked.h"
#include "social/login/kuvo_util.h"
#include "social/login/records/results.h"

namespace qx {

using LoginDelegate REFLECT = Action<Ref<LoginRet>>;
using WakeupDelegate REFLECT = Action<Ref<WakeupRet>>;
using ShareDelegate REFLECT = Action<Ref<ShareRet>>;
using RelationDelegate REFLECT = Action<Ref<RelationRet>>;
using NearbyDelegate REFLECT = Action<Ref<RelationRet>>;
using LocateDelegate REFLECT = Action<Ref<LocationRet>>;
using FeedbackDelegate REFLECT = Delegate<void(int flag, std::string desc)>;
using ShowADDelegate REFLECT = Action<Ref<ADRet>>;
using QueryGroupDelegate REFLECT = Action<Ref<GroupRet>>;
using CreateTavxGroupDelegate REFLECT = Action<Ref<GroupRet>>;
using JoinTavxGroupDelegate REFLECT = Action<Ref<GroupRet>>;
using RealNameAuthDelegate REFLECT = Action<Ref<RealNameAuthRet>>;
using JoinLumoGroupDelegate REFLECT = Action<Ref<GroupRet>>;
using WebviewDelegate REFLECT = Action<Ref<WebviewRet>>;
using QueryTavxGroupStatusDelegate REFLECT = Action<Ref<GroupRet>>;
using AddTavxCardDelegate REFLECT = Action<Ref<CardRet>>;
using ADBackPressedDelegate REFLECT = Action<Ref<ADRet>>;
using BindGroupDelegate REFLECT = Action<Ref<GroupRet>>;
using UnbindGroupDelegate REFLECT = Action<Ref<GroupRet>>;
using QueryLumoGroupKeyDelegate REFLECT = Action<Ref<GroupRet>>;
using CheckUpdateDelegate REFLECT = Delegate<void(int64_t newApkSize, std::string newFeature, int64_t patchSize,
                                                  int status, std::string updateDownloadUrl, int updateMethod)>;
using DownloadAppProgressDelegate REFLECT = Delegate<void(int64_t receiveDataLen, int64_t totalDataLen)>;
using DownloadAppStateDelegate REFLECT = Delegate<void(int state, int errorCode, std::string errorMsg)>;
using DownloadZeltProgressDelegate REFLECT =
    Delegate<void(std::string url, int64_t receiveDataLen, int64_t totalDataLen)>;
using DownloadZeltStateDelegate REFLECT =
    Delegate<void(std::string url, int state, int errorCode, std::string errorMsg)>;
using CrashReportMessageDelegate REFLECT = Delegate<std::string()>;
using CrashReportDataDelegate REFLECT = Delegate<Bytes()>;

/// One event for each kind of result of the login SDK. A subscriber that fails is logged, and those after it miss
/// that result. Main thread only, except for the two crash-report events.
class REFLECT KuvoEvent final : public Object {
    // Exists only to be named inside decltype: it takes a delegate and, by deduction, gives the
    // event with the same signature. It needs no body because it is never called.
    template <class Signature>
    static Event<Signature> EventFor(Delegate<Signature>);
    // Maps a delegate type to its event, so that both share one signature. FeedbackDelegate is
    // Delegate<void(int, std::string)>, so its event is Event<void(int, std::string)>. When a
    // delegate's parameters change, the event follows by itself, but the Raise call in its Handle
    // method has to be changed by hand.
    template <class Handler>
    using EventOf = decltype(EventFor(Handler()));

public:
    // The hub is made on the first call and shared from then on. It is a static local, which C++
    // initialises once even when two threads arrive together; that matters because a crash-report
    // query may come from any thread.
    PROPERTY static Ref<KuvoEvent> Instance();

    // Subscribers use += and -= on these public members directly. They are not wrapped in Locked
    // as the crash-report delegates are, so adding, removing and raising all belong on the main
    // thread.
    EventOf<LoginDelegate> LoginEvent;
    EventOf<WakeupDelegate> WakeupEvent;
    EventOf<ShareDelegate> ShareEvent;
    EventOf<RelationDelegate> RelationEvent;
    // Raised by HandleLocationNotify. It carries a RelationRet, as RelationEvent does, so the
    // compiler would not notice a mix-up of the two.
    EventOf<NearbyDelegate> NearbyEvent;
    EventOf<LocateDelegate> LocateEvent;
    EventOf<FeedbackDelegate> FeedbackEvent;
    EventOf<ShowADDelegate> ShowADEvent;
    EventOf<QueryGroupDelegate> QueryGroupEvent;
    EventOf<CreateTavxGroupDelegate> CreateTavxGroupEvent;
    EventOf<JoinTavxGroupDelegate> JoinTavxGroupEvent;
    EventOf<RealNameAuthDelegate> RealNameAuthEvent;
    EventOf<JoinLumoGroupDelegate> JoinLumoGroupEvent;
    EventOf<WebviewDelegate> WebviewEvent;
    EventOf<QueryTavxGroupStatusDelegate> QueryTavxGroupStatusEvent;
    EventOf<AddTavxCardDelegate> AddTavxCardEvent;
    EventOf<ADBackPressedDelegate> ADBackPressedEvent;
    EventOf<BindGroupDelegate> BindGroupEvent;
    EventOf<UnbindGroupDelegate> UnbindGroupEvent;
    EventOf<QueryLumoGroupKeyDelegate> QueryLumoGroupKeyEvent;
    EventOf<CheckUpdateDelegate> CheckUpdateEvent;
    EventOf<DownloadAppProgressDelegate> DownloadAppProgressEvent;
    EventOf<DownloadAppStateDelegate> DownloadAppStateEvent;
    EventOf<DownloadZeltProgressDelegate> DownloadZeltProgressEvent;
    EventOf<DownloadZeltStateDelegate> DownloadZeltStateEvent;

    // The Handle methods pass their arguments on unchanged. The caller gets no sign of a
    // subscriber's failure, as there is no return value and Raise keeps the error.
    void HandleLoginNotify(const Ref<LoginRet>& ret) const { Raise(LoginEvent, ret); }
    void HandleWakeupNofify(const Ref<WakeupRet>& ret) const { Raise(WakeupEvent, ret); }
    void HandleShareNofify(const Ref<ShareRet>& ret) const { Raise(ShareEvent, ret); }
    void HandleRelationNofify(const Ref<RelationRet>& ret) const { Raise(RelationEvent, ret); }
    // Goes to NearbyEvent with a RelationRet, while a LocationRet goes through
    // HandleLocationGotNotify to LocateEvent. The record type tells the two apart better than the
    // names do.
    void HandleLocationNotify(const Ref<RelationRet>& ret) const { Raise(NearbyEvent, ret); }
    void HandleLocationGotNotify(const Ref<LocationRet>& ret) const { Raise(LocateEvent, ret); }
    void HandleFeedbackNotify(int flag, const std::string& desc) const { Raise(FeedbackEvent, flag, desc); }
    void HandleShowADNotify(const Ref<ADRet>& ret) const { Raise(ShowADEvent, ret); }
    void HandleQueryGroupInfoNotify(const Ref<GroupRet>& ret) const { Raise(QueryGroupEvent, ret); }
    void HandleCreateTavxGroupNotify(const Ref<GroupRet>& ret) const { Raise(CreateTavxGroupEvent, ret); }
    void HandleJoinTavxGroupNotify(const Ref<GroupRet>& ret) const { Raise(JoinTavxGroupEvent, ret); }
    void HandleRealNameAuthNotify(const Ref<RealNameAuthRet>& ret) const { Raise(RealNameAuthEvent, ret); }
    void HandleJoinLumoGroupNotify(const Ref<GroupRet>& ret) const { Raise(JoinLumoGroupEvent, ret); }
    void HandleWebviewNotify(const Ref<WebviewRet>& ret) const { Raise(WebviewEvent, ret); }
    void HandleQueryTavxGroupStatusNotify(const Ref<GroupRet>& ret) const { Raise(QueryTavxGroupStatusEvent, ret); }
    void HandleAddTavxCardNotify(const Ref<CardRet>& ret) const { Raise(AddTavxCardEvent, ret); }
    void HandleADBackPressedNotify(const Ref<ADRet>& ret) const { Raise(ADBackPressedEvent, ret); }
    void HandleBindGroupNotify(const Ref<GroupRet>& ret) const { Raise(BindGroupEvent, ret); }
    void HandleUnbindGroupNotify(const Ref<GroupRet>& ret) const { Raise(UnbindGroupEvent, ret); }
    void HandleQueryGroupKeyNotify(const Ref<GroupRet>& ret) const { Raise(QueryLumoGroupKeyEvent, ret); }
    // Six plain values in place of a record, in the order of CheckUpdateDelegate. The integer
    // types convert into each other silently, so patchSize and status could be swapped and still
    // compile.
    void HandleCheckNeedUpdateInfo(int64_t newApkSize, const std::string& newFeature, int64_t patchSize, int status,
                                   const std::string& updateDownloadUrl, int updateMethod) const {
        Raise(CheckUpdateEvent, newApkSize, newFeature, patchSize, status, updateDownloadUrl, updateMethod);
    }
    // The received length comes first, then the total. Both are 64-bit, so a length above
    // 2,147,483,647, the limit of a 32-bit int, still fits.
    void HandleDownloadAppProgressChanged(int64_t receiveDataLen, int64_t totalDataLen) const {
        Raise(DownloadAppProgressEvent, receiveDataLen, totalDataLen);
    }
    void HandleDownloadAppStateChanged(int state, int errorCode, const std::string& errorMsg) const {
        Raise(DownloadAppStateEvent, state, errorCode, errorMsg);
    }
    // The url leads the arguments, unlike in the app variant, so a subscriber can tell which
    // download the numbers belong to.
    void HandleDownloadZeltProgressChanged(const std::string& url, int64_t receiveDataLen, int64_t totalDataLen) const {
        Raise(DownloadZeltProgressEvent, url, receiveDataLen, totalDataLen);
    }
    void HandleDownloadZeltStateChanged(const std::string& url, int state, int errorCode,
                                        const std::string& errorMsg) const {
        Raise(DownloadZeltStateEvent, url, state, errorCode, errorMsg);
    }

    // The subscribers of these two are asked on whichever thread the SDK calls from.
    void add_CrashReportMessageEvent(const CrashReportMessageDelegate& handler);
    void remove_CrashReportMessageEvent(const CrashReportMessageDelegate& handler);
    void add_CrashReportDataEvent(const CrashReportDataDelegate& handler);
    void remove_CrashReportDataEvent(const CrashReportDataDelegate& handler);
    /// The last subscriber's answer; without one, or after a failure, the empty text and no array.
    std::string HandleCrashMessageNotify() const;
    // The default here is Bytes(nullptr), a null array and not one of length zero, so a caller has
    // to allow for null before it reads the bytes.
    Bytes HandleCrashDataNotify() const;

private:
    // The try block surrounds the whole raise, not each single subscriber. With subscribers A, B
    // and C, an error in B is logged, C is not called, and what A did stays done. Errors that do
    // not derive from std::exception are not caught, and pass on to the caller of the Handle
    // method.
    template <class Signature, class... Args>
    static void Raise(const Event<Signature>& event, const Args&... args) {
        KuvoUtil::LogFailure([&] { event.Raise(args...); });
    }

    // Locked because a query can arrive on an SDK thread while another thread adds or removes a
    // handler. An empty delegate tests as false, which Ask relies on.
    Locked<CrashReportMessageDelegate> crashMessageSources;
    Locked<CrashReportDataDelegate> crashDataSources;
};

}
