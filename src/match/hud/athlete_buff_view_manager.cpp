/*
 * Turns skill buffs into notices shown at athletes. ShowBuff and OnAthleteBuff read the skill's
 * row and its base skill's row, choose which to announce and call SendRowNotices; OnAthleteBuff
 * deals with rows aimed at Emulator, to which ShowBuff sends nothing. AddBuffToAthletes then picks
 * the receivers, and AddBuffToAthlete queues the texts on one pooled view per on-field id, held in
 * _buffViews. LateUpdate drives these views, and OnBuffAnimEnd gives an ended one back to the
 * pool. _buffDatas serves only to filter repeated buffs.
 */
#include "app/binding/lua_table.h"
#include "foundation/helpers/scene_helpers.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_buff_views.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"

#include <cmath>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using EnumType::BuffToMan;
using Models::Athlete;
using Vesper::LuaTable;

namespace {

// A missing row, a value that is not a number and a non-finite number all read as 0. Fractions are
// cut, so 2.9 gives 2.
int IntField(const Ref<LuaTable>& row, const char* name) {
    if (!row)
        return 0;
    const Value value = row->Get<Value>(name);
    if (!value.IsNumber())
        return 0;
    const double number = value.As<double>();
    // Clamped first, because casting a double outside the int range is undefined; 3e9 gives
    // 2147483647.
    return std::isfinite(number) ? static_cast<int>(std::clamp(number, -2147483648.0, 2147483647.0)) : 0;
}

// Null when the menu, its table or the id is missing, so callers need only test the row.
Ref<LuaTable> SkillRow(const Ref<FightMenuManager>& root, const std::string& skillId) {
    if (!root || !root->SkillsTable || skillId.empty())
        return nullptr;
    return root->SkillsTable->Get<LuaTable>(skillId);
}

// A code outside 0 to 4, such as 7, becomes None, for which AddBuffToAthletes shows nothing.
BuffToMan TargetOf(const Ref<LuaTable>& row) {
    const int kind = IntField(row, "buffToMan");
    return kind >= 0 && kind <= 4 ? static_cast<BuffToMan>(kind) : BuffToMan::None;
}

std::string BaseIdOf(const Ref<LuaTable>& row) {
    return row ? HudScripts::KeyText(row->Get<Value>("skillBaseID")) : std::string();
}

// Null without a hub or a transform for the id; callers then skip the athlete.
Ref<SceneObject> BodyOf(int onfieldId) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<Transform> body = hub ? hub->GetPlayerTransformByOnFieldId(onfieldId) : nullptr;
    return body ? body->sceneObject() : nullptr;
}

/// A row's notice texts, split at every "#", and their arrow codes.
void NoticesOf(const Ref<FightMenuManager>& root, const Ref<LuaTable>& row, List<std::string>& texts,
               List<int>& pictures) {
    // New lists come first, so that every early return below leaves both empty.
    texts = List<std::string>();
    pictures = List<int>();
    // The root needs no test of its own: the row comes from SkillRow, which returns null without a
    // root.
    if (!row || !root->translation)
        return;
    const Value key = row->Get<Value>("t_buffDesc");
    if (key.IsNull())
        return;
    const Value translated = root->translation->Get<Value>(key);
    if (!translated.IsString())
        return;
    const std::string text = translated.As<std::string>();
    size_t start = 0;
    while (true) {
        const size_t cut = text.find('#', start);
        // Empty pieces are kept, so that texts stay in step with their codes: "a##b" gives "a", ""
        // and "b".
        texts.Add(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }
    if (const Ref<LuaTable> codes = row->Get<LuaTable>("buffPicture"))
        for (int i = 1; i <= codes->Length(); ++i) {
            const Value code = codes->Get<Value>(i);
            // Lua counts from 1, so code 1 lands at index 0 beside the first text. A code that is
            // not a number becomes 0 to hold its place.
            pictures.Add(code.IsNumber() ? static_cast<int>(code.As<double>()) : 0);
        }
}

}

Ref<AthleteBuffView> AthleteBuffViewManager::ViewOf(int onfieldId) const {
    const auto found = _buffViews.find(onfieldId);
    return found == _buffViews.end() ? nullptr : found->second;
}

// After this the next buff of any athlete and caster passes, even with the same skill and time as
// the last.
void AthleteBuffViewManager::ClearRepeatFilter() {
    PATCHABLE();
    _buffDatas.clear();
}

// Announces a buff to the athlete who received it, provided that the skill or its base is aimed at
// Emulator. Buffs in state 1, those an athlete cast on itself and repeats are dropped.
void AthleteBuffViewManager::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    if (buff.State() == 1)
        return;
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (hub && hub->GetAthleteId(buff.CasterOnfieldId()) == buff.AthleteId())
        return;
    auto& byCaster = _buffDatas[buff.AthleteId()];
    const auto last = byCaster.find(buff.CasterOnfieldId());
    if (last != byCaster.end()) {
        const bool repeated =
            last->second.SkillId() == buff.SkillId() && std::abs(last->second.Time() - buff.Time()) < 1e-5f;
        // Stored even for a repeat, so a buff is compared only with the previous one from the same
        // caster to the same athlete: for skills A, B, A at one time, the second A passes.
        last->second = buff;
        if (repeated)
            return;
    } else {
        byCaster.emplace(buff.CasterOnfieldId(), buff);
    }
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    const std::string skillId = buff.SkillId().value_or("");
    const Ref<LuaTable> row = SkillRow(root, skillId);
    if (!row)
        return;
    const BuffToMan target = TargetOf(row);
    const int skillType = IntField(row, "skillType");
    const int plusType = IntField(row, "plusType");
    const bool plus = buff.Reserved2() == 1;
    const std::string baseId = BaseIdOf(row);
    const BuffToMan baseTarget = TargetOf(SkillRow(root, baseId));
    if (target != BuffToMan::Emulator && baseTarget != BuffToMan::Emulator)
        return;
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    const Ref<Athlete> athlete = ui ? ui->GetAthlete(buff.AthleteId()) : nullptr;
    const Ref<SceneObject> body = athlete ? BodyOf(athlete->OnfieldId()) : nullptr;
    if (!body)
        return;
    // Names the receiver as the athlete, since AddBuffToAthletes treats Emulator like Self and
    // uses the athlete in the request.
    const auto request = [&](const std::string& id, bool showPlus) {
        const auto data = New<AthleteSkillData>();
        data->athlete = athlete;
        data->athleteObj = body;
        data->skillId = id;
        data->showPlusEffect = showPlus;
        return data;
    };
    // For a type 2 skill the base row speaks when there is no plus, or beside the plus when
    // plusType is 1. With both rows aimed at Emulator, plus and plusType 1 send the base notices
    // and then the skill's own; plus and plusType 2 send only the skill's own.
    if (baseTarget == BuffToMan::Emulator && skillType == 2 && (!plus || plusType == 1))
        SendRowNotices(request(baseId, false), baseId, BuffToMan::Emulator);
    if (target == BuffToMan::Emulator && (skillType == 1 || (skillType == 2 && plus)))
        SendRowNotices(request(skillId, plus), skillId, BuffToMan::Emulator);
}

// skillData says who is concerned and skillId whose row supplies the texts; they differ when a
// base skill is announced.
void AthleteBuffViewManager::SendRowNotices(const Ref<AthleteSkillData>& skillData, const std::string& skillId,
                                            BuffToMan buffToMan) {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    const Ref<LuaTable> row = SkillRow(root, skillId);
    if (!row)
        return;
    List<std::string> texts;
    List<int> pictures;
    NoticesOf(root, row, texts, pictures);
    if (texts.Count() > 0)
        AddBuffToAthletes(skillData, buffToMan, texts, pictures);
}

// Chooses between the skill's own row and its base. Where neither is aimed at Emulator, type 1
// sends its own, and type 2 sends the base and, with plus, its own as well. With plus and plusType
// 2 its own replaces the base, so one set goes out instead of two.
void AthleteBuffViewManager::ShowBuff(const Ref<AthleteSkillData>& skillData) {
    PATCHABLE(skillData);
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (!skillData)
        return;
    const Ref<LuaTable> row = SkillRow(root, skillData->skillId);
    if (!row)
        return;
    const BuffToMan target = TargetOf(row);
    const int skillType = IntField(row, "skillType");
    const int plusType = IntField(row, "plusType");
    const std::string baseId = BaseIdOf(row);
    const BuffToMan baseTarget = TargetOf(SkillRow(root, baseId));
    // The skill's own texts are not sent from here when it is aimed at Emulator. Its base row
    // still can be, unless a plus with a plusType other than 1 takes its place.
    if (target == BuffToMan::Emulator) {
        if (skillType != 2 || baseTarget == BuffToMan::Emulator || (plusType != 1 && skillData->showPlusEffect))
            return;
        SendRowNotices(skillData, baseId, baseTarget);
        return;
    }
    if (skillType == 1 || (skillType == 2 && plusType == 2 && skillData->showPlusEffect)) {
        SendRowNotices(skillData, skillData->skillId, target);
        return;
    }
    if (baseTarget != BuffToMan::Emulator)
        SendRowNotices(skillData, baseId, baseTarget);
    if (skillData->showPlusEffect)
        SendRowNotices(skillData, skillData->skillId, target);
}

void AthleteBuffViewManager::AddBuffToAthletes(const Ref<AthleteSkillData>& skillData, BuffToMan buffToMan,
                                               const List<std::string>& buffTexts, const List<int>& buffPictures) {
    PATCHABLE(skillData, buffToMan, buffTexts, buffPictures);
    if (!skillData)
        return;
    switch (buffToMan) {
    case BuffToMan::SelfTeam:
    case BuffToMan::EnemyTeam: {
        const Ref<MatchUI> ui = MatchUI::GetInstance();
        const Ref<Models::MatchInfoModel> model = Models::MatchInfoModel::Built();
        if (!ui || !model || !skillData->athlete)
            return;
        const bool isPlayer = ui->IsPlayer(skillData->athlete->Id());
        const bool own = buffToMan == BuffToMan::SelfTeam;
        // Sides are seen from the skill's athlete, and equal flags mean the player's team. An
        // opponent's skill on EnemyTeam compares false with false and gives the player's team; on
        // SelfTeam it compares false with true and gives the opponent's.
        const Ref<Models::Team> team = isPlayer == own ? model->PlayerTeam() : model->OpponentTeam();
        if (!team || !team->Athletes())
            return;
        // A copy: the list may change while notices are added.
        std::vector<Ref<Athlete>> athletes;
        for (const Ref<Athlete>& athlete : team->Athletes())
            athletes.push_back(athlete);
        for (const Ref<Athlete>& athlete : athletes)
            if (athlete)
                if (const Ref<SceneObject> body = BodyOf(athlete->OnfieldId()))
                    AddBuffToAthlete(athlete, body, buffTexts, buffPictures);
        return;
    }
    case BuffToMan::Self:
    case BuffToMan::Emulator:
        AddBuffToAthlete(skillData->athlete, skillData->athleteObj, buffTexts, buffPictures);
        return;
    case BuffToMan::None:
        return;
    }
}

// Queues the texts on the athlete's current view, or on one borrowed from the pool; if no view can
// be had, nothing is queued.
void AthleteBuffViewManager::AddBuffToAthlete(const Ref<Athlete>& athlete, const Ref<SceneObject>& athleteObj,
                                              const List<std::string>& buffTexts, const List<int>& buffPictures) {
    PATCHABLE(athlete, athleteObj, buffTexts, buffPictures);
    if (!athlete || !buffTexts)
        return;
    const int onfieldId = athlete->OnfieldId();
    Ref<AthleteBuffView> view = ViewOf(onfieldId);
    if (!view) {
        const Ref<SceneObject> object =
            PrefabCache::AthleteBuffPool ? PrefabCache::AthleteBuffPool->GetObject() : nullptr;
        view = object ? object->GetComponent<AthleteBuffView>() : nullptr;
        if (!view)
            return;
        object->transform()->SetParent(transform(), false);
        VantelGameObjectExtension::FastSetActive(object, true);
        // Weak, so that the callback stored in a pooled view does not keep the manager alive.
        const Weak<AthleteBuffViewManager> self = Ref<AthleteBuffViewManager>(this);
        view->onAnimEnd = [self](const Ref<AthleteBuffView>& ended) {
            if (const Ref<AthleteBuffViewManager> manager = self.Lock())
                manager->OnBuffAnimEnd(ended);
        };
        if (athleteLabels) {
            // A height of zero or less falls back to 1.8.
            const float height = athlete->Height() > 0 ? athlete->Height() / 100 : 1.8f;
            athleteLabels->AddLabel(object, athleteObj, Vector3(), Vector2(), false, false, 0, nullptr, height);
            // Run at once, so that the new label does not wait for the next regular pass.
            athleteLabels->LateUpdate();
        }
        // From here on, notices for this id join the same view until OnBuffAnimEnd takes it out.
        _buffViews[onfieldId] = view;
    }
    // A text without a code gets 0, which shows no arrow; surplus codes are ignored.
    for (int i = 0; i < buffTexts.Count(); ++i)
        view->AddBuff(onfieldId, buffTexts[i], buffPictures && i < buffPictures.Count() ? buffPictures[i] : 0);
}

// Undoes what AddBuffToAthlete set up. The label goes before the object returns to the pool,
// because the next borrower adds its own.
void AthleteBuffViewManager::OnBuffAnimEnd(const Ref<AthleteBuffView>& buffView) {
    PATCHABLE(buffView);
    if (!buffView)
        return;
    const Ref<SceneObject> object = buffView->sceneObject();
    VantelGameObjectExtension::FastSetActive(object, false);
    if (athleteLabels)
        athleteLabels->RemoveLabel(object);
    if (PrefabCache::AthleteBuffPool)
        PrefabCache::AthleteBuffPool->ReturnObject(object);
    // Searched by value, as the callback brings only the view. The loop continues from what erase
    // returns, since the erased iterator is no longer valid.
    for (auto it = _buffViews.begin(); it != _buffViews.end();)
        it = it->second == buffView ? _buffViews.erase(it) : std::next(it);
}

// Texts queued by AddBuffToAthlete become visible items through this pass.
void AthleteBuffViewManager::LateUpdate() {
    PATCHABLE();
    // A copy: a view that ends leaves the map.
    const auto views = _buffViews;
    for (const auto& [id, view] : views)
        if (view)
            view->BuffLateUpdate();
}

}
