/*
 * Works out which distribute flags are active and keeps that list in memory until it is forgotten
 * or recomputed. The list is made from the built-in flags and the optional ones in the
 * preferences, less the forbidden ones there, so adding or removing a flag means editing the
 * stored lists and then reloading. Changing the flags does not touch loaded resources; the last
 * two methods do that by rebuilding the asset index.
 */
#include "platform/engine/assets/resources.h"
#include "platform/engine/system/preferences.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/locked.h"
#include "resources/assets/res_tables.h"

#include <fmt/format.h>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

using Flags = std::vector<std::string>;

constexpr const char* optionalKey = "___Pref__OptionalDistributeFlags";
constexpr const char* forbiddenKey = "___Pref__ForbiddenDistributeFlags";

// Null until the flags are first read, and again after ForgetDistributeFlags.
Locked<Array<std::string>> DistributeFlags{nullptr};

// Empty fields are dropped, so "<a<b" gives a and b, and an empty text gives no flags.
Flags Parse(std::string_view list) {
    return Strings::Split(Strings::Trim(list), "<", Strings::EmptyFields::Drop);
}

Flags BuiltIn() {
    const Ref<TextAsset> text = Resources::Load<TextAsset>("DistributeFlags");
    return Parse(text ? text->text() : "");
}

Flags Stored(const char* key) {
    return Parse(Preferences::GetString(key));
}

void Store(const char* key, const Flags& flags) {
    Preferences::SetString(key, flags.empty() ? "" : fmt::format("<{}", fmt::join(flags, "<")));
    Preferences::Save();
}

bool Has(const Flags& flags, const std::string& flag) {
    return std::ranges::find(flags, flag) != flags.end();
}

Flags Without(Flags flags, const Flags& unwanted) {
    std::erase_if(flags, [&](const std::string& flag) { return Has(unwanted, flag); });
    return flags;
}

Flags Joined(Flags first, const Flags& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Flags Distinct(const Flags& flags) {
    Flags distinct;
    std::ranges::copy_if(flags, std::back_inserter(distinct),
                         [&](const std::string& flag) { return !Has(distinct, flag); });
    return distinct;
}

Array<std::string> Activate(Flags flags) {
    const Array<std::string> active(std::move(flags));
    DistributeFlags = active;
    return active;
}

}

void ForgetDistributeFlags() {
    DistributeFlags = nullptr;
}

Array<std::string> ResManager::GetDistributeFlags() {
    const Array<std::string> known = DistributeFlags;
    return known ? known : ReloadDistributeFlags();
}

// Forbidden flags win over both other lists: built-in a and b, optional c and forbidden b leave a
// and c.
Array<std::string> ResManager::ReloadDistributeFlags() {
    return Activate(Without(Joined(BuiltIn(), Stored(optionalKey)), Stored(forbiddenKey)));
}

Array<std::string> ResManager::AddDistributeFlag(const std::string& flag) {
    if (flag.empty() || GetDistributeFlags().Contains(flag))
        return GetDistributeFlags();
    // Lifting the ban comes first, because for a built-in flag that is enough; only a flag still
    // absent after the reload is written to the optional list.
    if (Has(Stored(forbiddenKey), flag))
        Store(forbiddenKey, Distinct(Without(Stored(forbiddenKey), {flag})));
    if (!ReloadDistributeFlags().Contains(flag))
        Store(optionalKey, Joined(Without(Stored(optionalKey), Stored(forbiddenKey)), {flag}));
    return ReloadDistributeFlags();
}

Array<std::string> ResManager::RemoveDistributeFlag(const std::string& flag) {
    if (!GetDistributeFlags().Contains(flag))
        return GetDistributeFlags();
    if (Has(Stored(optionalKey), flag))
        Store(optionalKey, Without(Stored(optionalKey), {flag}));
    // A built-in flag cannot be taken out of its asset, so it is put on the forbidden list
    // instead.
    if (Has(BuiltIn(), flag) && !Has(Stored(forbiddenKey), flag))
        Store(forbiddenKey, Distinct(Joined(Stored(forbiddenKey), {flag})));
    return ReloadDistributeFlags();
}

Array<std::string> ResManager::ChangeDistributeFlag(std::string_view dels, std::string_view adds) {
    // The adds are taken off last, so a flag named in both lists ends up allowed: forbidden a,
    // with dels "<b" and adds "<a", becomes forbidden b.
    const Flags forbidden = Distinct(Without(Joined(Stored(forbiddenKey), Parse(dels)), Parse(adds)));
    Store(forbiddenKey, forbidden);
    return BuiltIn().empty() ? ReloadDistributeFlags() : Activate(Distinct(Without(BuiltIn(), forbidden)));
}

void ResManager::UnloadResForDistribute(const std::string& flag) {
    const BundleSet bundles = ResTables::Get().LoadedAssetBundles;
    // The closing slash keeps flag "a" from matching the bundles of "ab". Scene bundles carry the
    // same path behind "s/".
    const std::string prefix = fmt::format("res/distribute/{}/", flag);
    for (const auto& [name, record] : bundles) {
        if (name.starts_with(prefix) || name.starts_with("s/" + prefix)) {
            record->Unload(true);
            bundles.Remove(name);
        }
    }
    // The rebuild reads the indexes of the active flags, so the flag must be inactive by now for
    // its assets to leave the table.
    UpdateResInfo();
}

void ResManager::ReinitResForDistribute(const std::string& /*flag*/) {
    // The index goes first, so that the sweep for unused bundles sees the counts left after
    // outdated asset records are gone.
    UpdateResInfo();
    UnloadUnusedBundle();
}

}
