-- The formation page of the match interface: it shows the user's eleven and hands back the formation to play.
-- The sample swaps the first forward with the first substitute and keeps the rest.
local MatchFormation = {}

function MatchFormation:InitView(teamInfo, matchType)
    self.teamInfo, self.matchType = teamInfo, matchType
end

function MatchFormation:RefreshPage()
    self.refreshed = (self.refreshed or 0) + 1
end

function MatchFormation:SaveFormation()
    local info = self.teamInfo
    local athletes = {}
    for index, athlete in ipairs(info.athletes) do
        athletes[index] = {role = athlete.role}
    end
    athletes[1].role, athletes[12].role = athletes[12].role, athletes[1].role
    return {
        formation = info.formation, athletes = athletes, captain = info.captain, cornerKicker = info.cornerKicker,
        penaltyKicker = info.penaltyKicker, freeKickShooter = info.freeKickShooter, freeKickPasser = info.freeKickPasser,
    }
end

return MatchFormation
