return {UseWWMatchSetting = false}
