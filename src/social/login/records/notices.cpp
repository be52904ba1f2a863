/*
 * Gives announcements their text form: labelled fields first, then a line for each picture.
 */
#include "social/login/records/notices.h"

#include "social/login/records/text_form.h"

#include <fmt/format.h>

namespace qx {

std::string PicInfo::ToString() const {
    // fmt has no formatter for a scoped enum by default, so the direction becomes text through
    // Value.
    return fmt::format("picPath:{} screenDir:{} hashValue:{}", picPath, Value(screenDir).ToString(), hashValue);
}

std::string NoticeInfo::ToString() const {
    std::string text = TextForm::Lines({{"msg_id", msg_id},
                                        {"open_id", open_id},
                                        {"msg_url", msg_url},
                                        {"msg_type", msg_type},
                                        {"msg_scene", msg_scene},
                                        {"start_time", start_time},
                                        {"end_time", end_time},
                                        {"update_time", update_time},
                                        {"content_type", content_type},
                                        {"msg_order", msg_order},
                                        {"msg_title", msg_title},
                                        {"msg_content", msg_content},
                                        {"content_url", content_url}});
    // The break is added here because PicInfo::ToString ends without one. The pictures carry no
    // label, and with an empty picArray the text ends after content_url.
    for (const Ref<PicInfo>& picture : TextForm::Present(picArray))
        text += picture->ToString() + "\n";
    return text;
}

}
