/*
 * Returns the application's macro table as Name=value lines. Values refer through $(Name) to other
 * entries and to the built-ins that TAppFrame::load sets: ExeDir, ExeNameNoExt, AppDataDir,
 * CacheDir, ShortVer and CRLF. Several carry %s markers that callers fill with format after
 * expansion, as handleException does with SysMsgUnexpected.
 */
#include "core/application_macros.h"

namespace poremi {

// SysKeyFile and SysApplicationFolder are left empty so that load fills them from the executable's
// name. SysRegistryKey and the history keys built on it contain ShortVer, so each short version
// keeps its own settings and, through SysMutexID, its own single-instance lock. Folder values end
// in a backslash where a file name follows, matching the trailing separator that load gives folder
// macros.
QStringList applicationMacroTable() {
    return {
        QStringLiteral("AppName=ぽれみ"),
        QStringLiteral("SysHelpFile=$(ExeNameNoExt).hlp"),
        QStringLiteral("SysMsgUnexpected=予期しないエラーが発生しました$(CRLF)%s"),
        QStringLiteral("SysMsgTwainErr=SANEでエラーが発生しました。$(CRLF)SANEドライバあるいはSANE機器に問題があると$(CRLF)思われます$(CRLF)「%s」"),
        QStringLiteral("SysMsgNotDefaultPrinter=通常使うプリンタがセットされていません$(CRLF)コントロールパネルのプリンタを開いて設定してください"),
        QStringLiteral("SysMsgNotEnoughColor=「$(AppName)」は、32,000色以上の$(CRLF)表示環境でご使用ください。$(CRLF)正しく表示できないことがありますが起動しますか？"),
        QStringLiteral("SysMsgAlreadyRun=$(AppName)は、すでに実行中です"),
        QStringLiteral("SysMutexID=$(AppName).$(ShortVer).Brevok.Japan"),
        QStringLiteral("SysMsgCDNotFound=%sが見つかりません$(CRLF)$(AppName)のＣＤを正しくセットしてください。"),
        QStringLiteral("SysRegistryKey=Software\\Halvik\\Poremi\\$(ShortVer)\\Settings"),
        QStringLiteral("SysKeyFile="),
        QStringLiteral("SysApplicationFolder="),
        QStringLiteral("SysInstallKey=Poremi.Application"),
        QStringLiteral("ProductDB=$(ExeNameNoExt).cdb"),
        QStringLiteral("PaperInfo=$(UserPreferenceFolder)Papers.ppr"),
        QStringLiteral("CoonsDistortionData=$(ExeNameNoExt).cdd"),
        QStringLiteral("UserImageHistory=$(SysRegistryKey)\\UserImageHistory"),
        QStringLiteral("OpenFileHistory=$(SysRegistryKey)\\OpenFileHistory"),
        QStringLiteral("CDPathHistory=$(SysRegistryKey)\\CDPathHistory"),
        QStringLiteral("WindowColors=$(SysRegistryKey)\\WindowColors"),
        QStringLiteral("LabelDataHistory=$(SysRegistryKey)\\LabelDataHistory"),
        QStringLiteral("TitleBarFormat=$(AppName) - %s"),
        QStringLiteral("PrintTitleFormat=%s - $(AppName)"),
        QStringLiteral("FindPaperHistory=$(SysRegistryKey)\\FindPaperHistory"),
        QStringLiteral("UsedPaperHistory=$(SysRegistryKey)\\UsedPaperHistory"),
        QStringLiteral("OpenDataFilter=%sデータ(*.%s)|*.%s|すべてのファイル(*.*)|*.*"),
        QStringLiteral("UserPreferenceFolder=$(AppDataDir)$(AppName)\\$(ShortVer)\\"),
        QStringLiteral("UpdatePaperInfo=$(UserPreferenceFolder)Update.ppr"),
        QStringLiteral("ColorSpecHistory=$(UserPreferenceFolder)ColorSpec.hst"),
        QStringLiteral("FindAlbumHistory=$(SysRegistryKey)\\FindAlbumHistory"),
        QStringLiteral("ImageCacheFile=$(CacheDir)poremi\\ImageCache.ic"),
        QStringLiteral("SystemPreferenceFolder=$(ExeDir)"),
        QStringLiteral("ImageFileExtentions=.bmp;.jpg;.jpeg;.pcd;.cbm;.gif;.png;.wmf;.emf"),
        QStringLiteral("SysMsgNotPowerUsers=「$(AppName)」の実行には$(CRLF)標準ユーザー（PowerUsers）以上の権限が必要です"),
        QStringLiteral("SystemPaperInfo=$(ExeNameNoExt).ppr"),
    };
}

}  // namespace poremi
