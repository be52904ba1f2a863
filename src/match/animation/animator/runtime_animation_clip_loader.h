#pragma once

#include "match/animation/animator/animation_clip_list_holder.h"

#include <unordered_map>

namespace qx {

/// The athletes' clip table, loaded once for the process. Main thread only.
class REFLECT RuntimeAnimationClipLoader final : public Object {
public:
    static constexpr std::string_view BASE_LAYER_IDLE = "A01";
    static constexpr std::string_view UPPER_BODY_LAYER_IDLE = "Empty";
    static constexpr std::string_view ANIMATION_CLIP_LIST_HOLDER_PATH =
        "Assets/QuarrixRes/Game/Config/AnimationClipListHolder.asset";

    /// Made and loaded on first use.
    static Ref<RuntimeAnimationClipLoader> GetInstance();
    /// Reads the holder asset; without it both lists are empty, and that is logged.
    void LoadClips();
    /// Takes the lists of a holder loaded elsewhere.
    void LoadClips(const Ref<AnimationClipListHolder>& from);
    /// False, with an empty record and "No such clip as '<hash>' in base layer!" logged, for a hash it lacks.
    bool GetBaseLayerClipAttribute(int nameHash, OUT AnimationClipAttribute& attr);
    /// By the hash of the name's base-layer path; a miss logs once more, with the name.
    bool GetBaseLayerClipAttribute(const std::string& clipName, OUT AnimationClipAttribute& attr);
    List<AnimationClipAttribute> GetBaseLayerClips();
    List<std::string> GetUpperBodyLayerClips();

private:
    Ref<AnimationClipListHolder> holder;
    HIDDEN std::unordered_map<int, AnimationClipAttribute> baseLayerClips;
    List<std::string> upperBodyLayerClips;
};

}
