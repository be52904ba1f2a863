/*
 * Runs the profile cache through scripts, with its contacts model and request table replaced by
 * script functions. A request only notes its id and keeps the handler, so the test decides when an
 * answer comes and what it holds. Each test asks, replies and then reads `got`, where "nothing"
 * means that the callback has not run.
 */
#include "support/uiworld_scripts.h"

namespace qx::ChatUI {
namespace {

using namespace Testing;

/// `ask` requests a profile, which lands in `got`; `reply` answers the latest request.
class ProfileCacheTest : public testing::Test {
protected:
    ProfileCacheTest() {
        // The function looks up the global `contacts` at each call, so a test can set it, or take
        // it away with nil, after this constructor.
        PlaceScript("ui.models.social.ContactsModel", "return {GetInstance = function() return contacts end}");
        RunUi(R"(cache, requests = CS.ChatUI.ProfileCache.GetInstance(), ""
            local function request(kind) return function(id, handler) requests, reply = requests .. kind .. id .. ";", handler end end
            req = {playerBriefInfoCallback = request("player "), guildCallback = request("guild ")}
            function ask(id, type, force)
                got = "nothing"
                cache:GetProfileCallback(id, type, function(profile) got = profile end, force or false)
            end)");
    }
};

TEST_F(ProfileCacheTest, APlayerIsFetchedOnceUnlessARefreshIsForced) {
    // The forced answer holds just a name: icon and SNS name keep their earlier values, while
    // Power goes from 900 to nil.
    RunUi(R"(contacts = {SetMemberInfo = function(self, ...) self.told = {...} end}
        ask("7", "c2c")
        same(got, "nothing")
        local brief = {name = "Ada", pid = "p7", logo = "fox", sns_name = "ada", sns_pic = "pic", headBox = "gold",
                       serverName = "North", power = 900, l_t = "12"}
        reply(brief)
        same(table.concat({got.Name, got.IconPath, got.SnsName, got.SnsIconPath, got.HeadBox, got.ServerName, got.Power,
                           got.MessageSendTime}, " "), "Ada fox ada pic gold North 900 12")
        assert(contacts.told[1] == "p7" and contacts.told[2] == brief and contacts.told[3] == true)

        ask("7", "C2C")
        same(got.Name, "Ada")
        same(requests, "player 7;")

        contacts = nil
        ask("7", "C2C", true)
        reply({name = "Ada II"})
        assert(got.Name == "Ada II" and got.IconPath == "fox" and got.SnsName == "ada" and got.Power == nil))");
}

TEST_F(ProfileCacheTest, GuildsAndOddRequests) {
    // A numeric `eid` becomes the icon's text, and an empty answer still yields a guild. An
    // unknown type neither sends a request nor calls back.
    RunUi(R"(ask("g", "Group")
        reply({base = {name = "Rovers", eid = 3}})
        assert(got.Name == "Rovers" and got.IconPath == "3" and got.Type == "GUILD")
        ask("h", "GROUP")
        reply({})
        assert(got.Name == nil and got.Type == "GUILD")
        ask("", "C2C")
        reply({name = "Nobody"})
        same(got, nil)
        assert(not pcall(reply, nil))
        ask("x", "other")
        same(got, "nothing")
        same(requests, "guild g;guild h;player ;"))");
}

TEST_F(ProfileCacheTest, OnlySetProfileMakesAnEntry) {
    // Deleting "a" must leave "b", which also gives Clear an entry to remove.
    RunUi(R"(cache:SetNotify("a", false)
        same(cache:GetProfile("a"), nil)
        cache:SetProfile("a", "Ada", nil)
        cache:SetProfile("b", "Ben", nil)
        same(cache:GetProfile("a").Notify, true)
        cache:SetNotify("a", false)
        same(cache:GetProfile("a").Notify, false)
        cache:DeleteProfile("a")
        assert(not cache:GetProfile("a") and cache:GetProfile("b"))
        cache:Clear()
        same(cache:GetProfile("b"), nil))");
}

}
}
