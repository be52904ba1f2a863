/*
 * Defines the records scripts fill in before calling the SDK. The message and button records form
 * two small families: each base holds a type tag, and each derived constructor sets that tag to
 * its own class name, so that a reader of the fields can tell which shape it has. Since fields are
 * read by name, renaming one changes what the SDK finds.
 */
#pragma once

#include "social/login/records/enumerations.h"
#include "social/login/records/result_details.h"

// What scripts fill in for the login SDK's operations. The SDK reads the fields by their names.
namespace qx {

class REFLECT RealNameAuthInfo final : public Object {
public:
    std::string name;
    // Defaults to IDCards, the enum's zero, so another kind of document has to be set explicitly.
    eIDType identityType = eIDType::eIDType_IDCards;
    std::string identityNum;
    int provinceID = 0;
    std::string city;
};

/// What a message to Tavik's game centre shows.
class REFLECT TavxMessageTypeInfo : public Object {
public:
    // Empty in a plain base object; the derived constructors fill it in.
    std::string type;
};

class REFLECT TypeInfoImage final : public TavxMessageTypeInfo {
public:
    // Assigned in the body because a constructor cannot initialise an inherited member in its
    // initialiser list.
    TypeInfoImage() { type = "TypeInfoImage"; }

    std::string pictureUrl;
    int height = 0;
    int width = 0;
};

class REFLECT TypeInfoVideo final : public TavxMessageTypeInfo {
public:
    TypeInfoVideo() { type = "TypeInfoVideo"; }

    std::string pictureUrl;
    int height = 0;
    int width = 0;
    std::string mediaUrl;
};

class REFLECT TypeInfoLink final : public TavxMessageTypeInfo {
public:
    TypeInfoLink() { type = "TypeInfoLink"; }

    std::string pictureUrl;
    std::string targetUrl;
};

// Adds no fields: the tag alone says that the message is text.
class REFLECT TypeInfoText final : public TavxMessageTypeInfo {
public:
    TypeInfoText() { type = "TypeInfoText"; }
};

/// The button under such a message.
class REFLECT TavxMessageButton : public Object {
public:
    // Works as the tag in TavxMessageTypeInfo does, with the button's class name as its value.
    std::string type;
};

class REFLECT ButtonApp final : public TavxMessageButton {
public:
    ButtonApp() { type = "ButtonApp"; }

    std::string name;
    std::string messageExt;
};

class REFLECT ButtonWebview final : public TavxMessageButton {
public:
    ButtonWebview() { type = "ButtonWebview"; }

    std::string name;
    std::string webViewUrl;
};

class REFLECT ButtonRankView final : public TavxMessageButton {
public:
    ButtonRankView() { type = "ButtonRankView"; }

    std::string name;
    std::string title;
    std::string rankViewButtonName;
    std::string messageExt;
};

class REFLECT LocalMessageAndroid final : public Object {
public:
    int type = 0;
    int action_type = 0;
    std::string title;
    std::string content;
    std::string custom_content;
    int icon_type = 0;
    int lights = 0;
    int ring = 0;
    int vibrate = 0;
    int style_id = 0;
    // The one 64-bit number in this record; the others are int.
    int64_t builderId = 0;
    std::string activity;
    std::string packageDownloadUrl;
    std::string packageName;
    std::string icon_res;
    // Day, hour and minute are separate texts here, whereas LocalMessageIOS has a single fireDate.
    std::string date;
    std::string hour;
    std::string min;
    std::string intent;
    std::string url;
    std::string ring_raw;
    std::string small_icon;
};

class REFLECT LocalMessageIOS final : public Object {
public:
    std::string fireDate;
    std::string alertBody;
    int badge = 0;
    std::string alertAction;
    // A list of pairs, held beside the single userInfoKey and userInfoValue below; nothing here
    // keeps them in step.
    List<Ref<KVPair>> userInfo;
    std::string userInfoKey;
    std::string userInfoValue;
};

}
