/*
 * Models announcements as nested records: a NoticeInfoList holds notices, and each notice holds
 * its pictures.
 */
#pragma once

#include "social/login/records/enumerations.h"

// The publisher's announcements.
namespace qx {

class REFLECT PicInfo final : public Object {
public:
    std::string picPath;
    eKUVO_SCREENDIR screenDir = eKUVO_SCREENDIR::eKUVO_SCREENDIR_SENSOR;
    std::string hashValue;

    /// One line, without its break.
    std::string ToString() const override;
};

class REFLECT NoticeInfo final : public Object {
public:
    std::string msg_id;
    std::string open_id;
    std::string msg_url;
    /// One of eMSG_NOTICETYPE.
    int msg_type = 0;
    std::string msg_scene;
    // Times are kept as text, and nothing here parses or orders them.
    std::string start_time;
    std::string end_time;
    std::string update_time;
    /// One of eMSG_CONTENTTYPE.
    int content_type = 0;
    int msg_order = 0;
    std::string msg_title;
    std::string msg_content;
    std::string content_url;
    // Holds references, so copying the list's elements shares the pictures instead of duplicating
    // them.
    List<Ref<PicInfo>> picArray;

    std::string ToString() const override;
};

class REFLECT NoticeInfoList final : public Object {
public:
    List<Ref<NoticeInfo>> list;
};

}
