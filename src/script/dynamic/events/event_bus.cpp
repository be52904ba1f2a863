/*
 * Decides on which Lua state and in which context an event is raised, and moves values between the
 * two sides. A caller fills the list of a token through the exchange slot, raises the event with
 * that token and finds the answer in the same list. On the bus thread the raise runs at once; on
 * other threads it is queued until a thread with a state drains the queue. The mutex guards
 * installations and queue, is not recursive and is not held while handlers run. Contexts belong to
 * one thread and need no lock.
 */
#include "script/dynamic/events/event_bus.h"

#include "foundation/logging/log.h"
#include "platform/runtime/strings.h"
#include "script/binding/state/lua_thread_ref_man.h"

namespace qx {

EventBus::EventBus(const EventPlugin::Callbacks& callbacks, CallRequests callRequests)
    : callbacks(callbacks), callRequests(callRequests) {}

void EventBus::InitNativeEventPlugin() const {
    Log::Failures([this] { EventPlugin::Current()->luaevent_init(EventPlugin::LibraryPath(), callbacks); });
}

// The caller keeps the lock for as long as it holds the result, and must not call OwnState or
// anything else that locks in that time.
std::unique_lock<std::mutex> EventBus::LockInstallations() {
    std::unique_lock lock(mutex);
    std::erase_if(installations, [](const Installation& installation) { return installation.manager->IsClosed(); });
    return lock;
}

void EventBus::Uninstall(const Keeper* keeper) {
    // Declared before the lock and so destroyed after it: the queued values are released with the
    // mutex free.
    std::deque<DelayedEventCallInfo> undeliverable;
    const auto lock = LockInstallations();
    std::erase_if(installations, [&](const Installation& installation) { return installation.keeper == keeper; });
    if (installations.empty())
        undeliverable.swap(delayedEvents);
}

EventBus::ThreadState& EventBus::ThisThread() const {
    // References to an entry stay valid when the map grows, so callers may hold them while other
    // buses add theirs.
    thread_local std::unordered_map<const EventBus*, ThreadState> states;
    return states[this];
}

lua_State* EventBus::OwnState() {
    // A running handler comes first, because its state may be a coroutine of the installed one.
    if (const std::vector<LuaEventManager*>& running = ThisThread().handlerContexts; !running.empty())
        return running.back()->L;
    const auto lock = LockInstallations();
    // Searched from the back: if a thread installed A and then B, it works on B, and on A again
    // once B has closed.
    const auto own = std::ranges::find(installations.rbegin(), installations.rend(), std::this_thread::get_id(),
                                       &Installation::thread);
    return own == installations.rend() ? nullptr : own->L;
}

LuaEventManager* EventBus::LuaEventContext() {
    ThreadState& thread = ThisThread();
    if (!thread.handlerContexts.empty())
        return thread.handlerContexts.back();
    // Before the first Init both thread ids are 0, so every thread counts as the bus thread and
    // gets no context.
    return IsBusThread() && !OwnState() ? nullptr : &thread.root;
}

lua_State* EventBus::ContextLuaState() {
    if (lua_State* own = OwnState(); own || IsBusThread())
        return own;
    const auto lock = LockInstallations();
    return installations.empty() ? nullptr : installations.front().L;
}

Value EventBus::ContextExchangeObj() {
    const LuaEventManager* context = LuaEventContext();
    return context ? context->O : Value();
}

void EventBus::ContextExchangeObj(Value value) {
    if (LuaEventManager* context = LuaEventContext())
        context->O = std::move(value);
}

int EventBus::GetValStrTo(char* buffer) {
    constexpr int bytesPerUnit = 4;
    const std::string text = Strings::ValidUtf8(GetValStr());
    // A UTF-16 unit never needs more than 3 bytes of UTF-8, so 4 are enough. "abc" gives 13
    // without a buffer; with one, 4 bytes are written and 17 is returned.
    const int size = bytesPerUnit * Strings::Utf16Length(text) + 1;
    if (!buffer)
        return size;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return size + bytesPerUnit;
}

// The pointer goes stale when NewCallToken adds a list, so look it up again after anything that
// may run handlers.
std::vector<Value>* EventBus::ListOf(int token) {
    LuaEventManager* context = LuaEventContext();
    return context && token >= 0 && token < std::ssize(context->P) ? &context->P[token] : nullptr;
}

int EventBus::NewCallToken() {
    LuaEventManager* context = LuaEventContext();
    if (!context || context->IsRoot())
        return 0;
    // A handler's context starts with lists 0 and 1, so its first new token is 2.
    context->P.emplace_back();
    return static_cast<int>(context->P.size()) - 1;
}

int EventBus::GetParamCount(int token) {
    const std::vector<Value>* list = ListOf(token);
    return list ? static_cast<int>(list->size()) : 0;
}

namespace {

// Scripts reach these lists too, and no raise has that many parameters.
constexpr int maxParameters = 1 << 16;

void CheckParameterCount(int count) {
    if (count > maxParameters)
        throw ArgumentOutOfRangeException(fmt::format("A parameter list holds at most {} values.", maxParameters));
}

}

void EventBus::SetParamCount(int token, int count) {
    CheckParameterCount(count);
    if (std::vector<Value>* list = ListOf(token))
        list->resize(std::max(count, 0));
}

void EventBus::GetParam(int token, int index) {
    ContextExchangeObj(index >= 0 && index < GetParamCount(token) ? (*ListOf(token))[index] : Value());
}

void EventBus::SetParam(int token, int index) {
    std::vector<Value>* list = ListOf(token);
    if (!list || index < 0)
        return;
    CheckParameterCount(index + 1);
    // Never shrinks the list. Storing at index 4 of a list of two makes it five long, with empty
    // values at 2 and 3.
    list->resize(std::max(list->size(), static_cast<size_t>(index) + 1));
    (*list)[index] = ContextExchangeObj();
}

void EventBus::TrigEvent(std::string_view name, int token) {
    std::vector<Value>* list = ListOf(token);
    // Taken out of the context, which the handlers may use for raises of their own.
    std::vector<Value> parameters = list ? std::exchange(*list, {}) : std::vector<Value>();
    if (!IsBusThread()) {
        // Leaves nothing in the root lists that the caller could take for an answer.
        ThisThread().root = {};
        const auto lock = LockInstallations();
        if (!installations.empty())
            delayedEvents.push_back({std::string(name), std::move(parameters)});
    } else if (lua_State* L = OwnState()) {
        std::vector<Value> answer = TrigEventRaw(L, name, parameters);
        if (std::vector<Value>* results = ListOf(token))
            *results = std::move(answer);
    }
}

std::vector<Value> EventBus::TrigClrEvent(std::string_view name, Arguments args) {
    const int token = NewCallToken();
    if (std::vector<Value>* parameters = ListOf(token))
        parameters->assign(args.begin(), args.end());
    TrigEvent(name, token);
    const std::vector<Value>* answer = ListOf(token);
    if (!answer || answer->empty())
        return {};
    // The slot receives the last value of the answer, whereas the typed TrigClrEvent converts the
    // first.
    ContextExchangeObj(answer->back());
    return *answer;
}

// Holds the mutex just long enough to take one raise, so that its handlers can raise and register
// freely.
std::optional<EventBus::DelayedEventCallInfo> EventBus::TakeDelayed() {
    const std::lock_guard lock(mutex);
    if (delayedEvents.empty())
        return std::nullopt;
    DelayedEventCallInfo oldest = std::move(delayedEvents.front());
    delayedEvents.pop_front();
    return oldest;
}

void EventBus::DelayedTrigEvents() {
    // The state is looked up anew for each raise, since a handler may have closed it, and before
    // one is taken, so that no raise is lost for want of a state.
    while (lua_State* L = OwnState()) {
        const std::optional<DelayedEventCallInfo> raise = TakeDelayed();
        if (!raise)
            return;
        TrigEventRaw(L, raise->Cate, raise->parameters);
    }
}

}
