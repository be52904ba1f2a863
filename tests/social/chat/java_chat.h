/*
 * Puts a fake object in the place of the Java class behind Parlex. Each defined method runs
 * Record, which writes the call down as text and keeps the callback proxies among its arguments.
 * Answer and Succeed later call such a proxy from a thread that they join, so on return the
 * callback has run, while its effect on the chat still waits for the main thread.
 */
#pragma once

#include "platform/android/java.h"
#include "social/chat/parlex.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

#include <thread>

namespace qx::ChatUI {

/// The Java side of the chat. It records calls as "Name(arguments)", and answers from other threads.
class JavaChat {
public:
    using JavaObject = Android::JavaObject;

    JavaChat() {
        const auto statics = New<JavaObject>("com.quarrix.sdk.Parlex");
        const std::pair<std::string, size_t> methods[] = {{"InitSDK", 2},
                                                          {"RegisterNewMessageEvent", 1},
                                                          {"RemoveMessageListener", 0},
                                                          {"Login", 3},
                                                          {"Logout", 0},
                                                          {"GetConversation", 3},
                                                          {"GetConversationList", 1},
                                                          {"DeleteMessage", 3},
                                                          {"SendMessage", 3},
                                                          {"GetMessage", 5},
                                                          {"SetReadMessage", 2},
                                                          {"GetUnReadMessageNum", 2},
                                                          {"GetUnReadMessageTotalNum", 0},
                                                          {"JoinGroup", 1},
                                                          {"AddBlackList", 1},
                                                          {"DelBlackList", 1},
                                                          {"IsInBlackList", 3}};
        // The handlers hold `this`, so the object must outlive the calls made to it. The count is
        // that of the Java parameters, callbacks included.
        for (const auto& [name, count] : methods)
            statics->Define(name, count, [this, name](JavaObject::Arguments args) { return Record(name, args); });
        Android::Java::Register(statics);
    }

    // Leaves the proxies, so answers still work after the calls are taken.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    /// A proxy that the latest call of that method was given.
    Ref<JavaObject> Proxy(const std::string& method, size_t index = 0) { return proxies.at(method).at(index); }

    /// Its sender is "author", and its user "subject".
    static Value Message(const std::string& text, bool isSystem = false) {
        return New<JavaObject>("Message")
            ->SetField("text", text)
            ->SetField("sender", "author")
            ->SetField("isSystem", isSystem)
            ->SetField("user", "subject");
    }
    // The temporary thread is joined at the end of the statement, which keeps the references in
    // the lambda valid. The method must have been called with a proxy before: `at` throws
    // otherwise, and inside a thread that ends the process.
    void Answer(const std::string& method, std::initializer_list<Value> args) {
        std::jthread([&] { Proxy(method)->Call("callback", args); });
    }
    void Succeed(const std::string& method, size_t index = 0) {
        std::jthread([&] { Proxy(method, index)->Call("onSuccess"); });
    }

private:
    /// Gives the number of calls that are waiting to be taken.
    Value Record(const std::string& name, JavaObject::Arguments args) {
        std::string list;
        // Proxies of an earlier call go, so an index counts within the latest one: of the two
        // callbacks of IsInBlackList, 1 is the second.
        proxies[name].clear();
        for (const Value& argument : args) {
            const Ref<JavaObject> proxy = TryCast<JavaObject>(argument);
            if (proxy)
                proxies[name].push_back(proxy);
            list += (list.empty() ? "" : ", ") + (proxy ? proxy->ClassName() : argument.ToString());
        }
        calls.push_back(name + "(" + list + ")");
        // Makes results predictable: the tenth call since the last TakeCalls returns 10.
        return static_cast<int>(calls.size());
    }

    std::vector<std::string> calls;
    std::map<std::string, std::vector<Ref<JavaObject>>> proxies;
};

}
