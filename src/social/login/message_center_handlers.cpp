/*
 * Routes named text messages from the login SDK to KuvoEvent. Dispatch finds the handler by name
 * and passes it the message. A handler then either has a result record parse the text, or uses
 * RaiseWithMembers to turn single JSON members into the event's arguments. The two paths differ on
 * bad input: a record handler still raises its event with an empty record, while RaiseWithMembers
 * raises nothing. The crash methods return an answer to their caller and the Notify methods take
 * their data from DataGenerator, so neither go through Dispatch.
 */
#include "platform/runtime/strings.h"
#include "social/login/debug_results.h"
#include "social/login/kuvo_event.h"
#include "social/login/message_center.h"
#include "social/login/records/record_json.h"

#include <map>

namespace qx {

namespace {

/// Raises an event whose arguments are the message's members of those names.
template <class... Args, class... Names>
void RaiseWithMembers(void (KuvoEvent::*raise)(Args...) const, std::string_view message, Names... names) {
    // Parsing, conversion and the event itself all run inside the callable, so an exception from
    // any of them reaches LogFailure. The arguments are converted before the call is made, so one
    // missing or mistyped member means that the event is not raised at all, rather than raised
    // with part of its data.
    KuvoUtil::LogFailure([&] {
        const Json::Map members = RecordJson::ParseObject(message);
        // Args and names expand in step: the first name fills the first parameter, read as that
        // parameter's type without its const or reference. Names must therefore follow the order
        // of the event's parameters. A wrong count does not compile, but two swapped names of the
        // same type do, and would swap the values.
        std::invoke(raise, *KuvoEvent::Instance(), RecordJson::Member<std::remove_cvref_t<Args>>(members, names)...);
    });
}

}

void MessageCenter::Dispatch(std::string_view handlerName, std::string_view message) {
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program, so storing them without a copy is sound. A new handler can be reached by name
    // only after it is added here, and the match is exact, including case.
    static const std::map<std::string_view, void (MessageCenter::*)(std::string_view)> handlers{
        {"OnLoginNotify", &MessageCenter::OnLoginNotify},
        {"OnWakeupNotify", &MessageCenter::OnWakeupNotify},
        {"OnShareNotify", &MessageCenter::OnShareNotify},
        {"OnRelationNotify", &MessageCenter::OnRelationNotify},
        {"OnLocationNotify", &MessageCenter::OnLocationNotify},
        {"OnLocationGotNotify", &MessageCenter::OnLocationGotNotify},
        {"OnFeedbackNotify", &MessageCenter::OnFeedbackNotify},
        {"OnADNotify", &MessageCenter::OnADNotify},
        {"OnQueryGroupInfoNotify", &MessageCenter::OnQueryGroupInfoNotify},
        {"OnCreateTavxGroupNotify", &MessageCenter::OnCreateTavxGroupNotify},
        {"OnJoinTavxGroupNotify", &MessageCenter::OnJoinTavxGroupNotify},
        {"OnRealNameAuthNotify", &MessageCenter::OnRealNameAuthNotify},
        {"OnJoinLumoGroupNotify", &MessageCenter::OnJoinLumoGroupNotify},
        {"OnWebviewNotify", &MessageCenter::OnWebviewNotify},
        {"OnQueryTavxGroupStatusNotify", &MessageCenter::OnQueryTavxGroupStatusNotify},
        {"OnAddTavxCardNotify", &MessageCenter::OnAddTavxCardNotify},
        {"OnADBackPressedNotify", &MessageCenter::OnADBackPressedNotify},
        {"OnBindGroupNotify", &MessageCenter::OnBindGroupNotify},
        {"OnUnbindGroupNotify", &MessageCenter::OnUnbindGroupNotify},
        {"OnQueryGroupKeyNotify", &MessageCenter::OnQueryGroupKeyNotify},
        {"OnCheckNeedUpdateInfo", &MessageCenter::OnCheckNeedUpdateInfo},
        {"OnDownloadAppProgressChanged", &MessageCenter::OnDownloadAppProgressChanged},
        {"OnDownloadAppStateChanged", &MessageCenter::OnDownloadAppStateChanged},
        {"OnDownloadZeltProgressChanged", &MessageCenter::OnDownloadZeltProgressChanged},
        {"OnDownloadZeltStateChanged", &MessageCenter::OnDownloadZeltStateChanged},
    };
    const auto found = handlers.find(handlerName);
    // An unknown name raises instead of being dropped. That includes the crash methods: they
    // return a value, so they do not fit the table's type of void member functions. The error
    // quotes the handler's name but not the message.
    if (found == handlers.end())
        throw KeyNotFoundException(fmt::format("MessageCenter has no handler named '{}'.", handlerName));
    std::invoke(found->second, this, message);
}

// LoginRet::ParseJson logs a text it cannot read and gives a new record, so the event is raised
// even then. The other handlers that call a ParseJson work the same way.
void MessageCenter::OnLoginNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleLoginNotify(LoginRet::ParseJson(message));
}

void MessageCenter::OnWakeupNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleWakeupNofify(WakeupRet::ParseJson(message));
}

void MessageCenter::OnShareNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleShareNofify(ShareRet::ParseJson(message));
}

void MessageCenter::OnRelationNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleRelationNofify(RelationRet::ParseJson(message));
}

// Reads a RelationRet, whose result is a list of persons. The single position with longitude and
// latitude is a LocationRet, which OnLocationGotNotify reads.
void MessageCenter::OnLocationNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleLocationNotify(RelationRet::ParseJson(message));
}

void MessageCenter::OnLocationGotNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleLocationGotNotify(LocationRet::ParseJson(message));
}

// Both members must be present and of the parameter's type, or no event is raised.
void MessageCenter::OnFeedbackNotify(std::string_view message) {
    RaiseWithMembers(&KuvoEvent::HandleFeedbackNotify, message, "flag", "desc");
}

void MessageCenter::OnADNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleShowADNotify(ADRet::ParseJson(message));
}

// GroupRet has a part for Lumo groups and a part for Tavx groups, so the group handlers below
// share it and differ only in the event they raise.
void MessageCenter::OnQueryGroupInfoNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleQueryGroupInfoNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnCreateTavxGroupNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleCreateTavxGroupNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnJoinTavxGroupNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleJoinTavxGroupNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnRealNameAuthNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleRealNameAuthNotify(RealNameAuthRet::ParseJson(message));
}

void MessageCenter::OnJoinLumoGroupNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleJoinLumoGroupNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnWebviewNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleWebviewNotify(WebviewRet::ParseJson(message));
}

void MessageCenter::OnQueryTavxGroupStatusNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleQueryTavxGroupStatusNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnAddTavxCardNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleAddTavxCardNotify(CardRet::ParseJson(message));
}

void MessageCenter::OnADBackPressedNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleADBackPressedNotify(ADRet::ParseJson(message));
}

void MessageCenter::OnBindGroupNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleBindGroupNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnUnbindGroupNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleUnbindGroupNotify(GroupRet::ParseJson(message));
}

void MessageCenter::OnQueryGroupKeyNotify(std::string_view message) {
    KuvoEvent::Instance()->HandleQueryGroupKeyNotify(GroupRet::ParseJson(message));
}

// The names stand in the order of the event's parameters, not in an order the JSON has to keep,
// since members are looked up by name.
void MessageCenter::OnCheckNeedUpdateInfo(std::string_view message) {
    RaiseWithMembers(&KuvoEvent::HandleCheckNeedUpdateInfo, message, "newApkSize", "newFeature", "patchSize", "status",
                     "updateDownloadUrl", "updateMethod");
}

void MessageCenter::OnDownloadAppProgressChanged(std::string_view message) {
    RaiseWithMembers(&KuvoEvent::HandleDownloadAppProgressChanged, message, "receiveDataLen", "totalDataLen");
}

void MessageCenter::OnDownloadAppStateChanged(std::string_view message) {
    RaiseWithMembers(&KuvoEvent::HandleDownloadAppStateChanged, message, "state", "errorCode", "errorMsg");
}

// Takes the url ahead of the two lengths, unlike the App handler, whose event has no such
// parameter.
void MessageCenter::OnDownloadZeltProgressChanged(std::string_view message) {
    RaiseWithMembers(&KuvoEvent::HandleDownloadZeltProgressChanged, message, "url", "receiveDataLen", "totalDataLen");
}

void MessageCenter::OnDownloadZeltStateChanged(std::string_view message) {
    RaiseWithMembers(&KuvoEvent::HandleDownloadZeltStateChanged, message, "url", "state", "errorCode", "errorMsg");
}

// The text is ignored; the answer comes from the overload without parameters.
std::string MessageCenter::OnCrashExtMessageNotify(std::string_view) {
    return OnCrashExtMessageNotify();
}

std::string MessageCenter::OnCrashExtMessageNotify() {
    return KuvoEvent::Instance()->HandleCrashMessageNotify();
}

// Gives the crash bytes as valid UTF-8 text. A failure comes back as the exception's message in
// place of the data, so the caller gets text in either case.
std::string MessageCenter::OnCrashExtDataNotify(std::string_view) {
    try {
        // The Bytes is a temporary that lives until the end of this full expression, so the view
        // stays valid while the text is made.
        return Strings::ValidUtf8(ViewOf(OnCrashExtDataNotify()));
    } catch (const std::exception& error) {
        return error.what();
    }
}

Bytes MessageCenter::OnCrashExtDataNotify() {
    return KuvoEvent::Instance()->HandleCrashDataNotify();
}

void MessageCenter::NotifyLogin() {
    KuvoEvent::Instance()->HandleLoginNotify(DataGenerator::Instance()->LoginData());
}

// A null record means there is no wakeup to report, and no event is raised.
void MessageCenter::NotifyWakeup() {
    if (const Ref<WakeupRet> ret = DataGenerator::Instance()->WakeupData())
        KuvoEvent::Instance()->HandleWakeupNofify(ret);
}

}
