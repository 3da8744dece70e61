/*
 * Holds the application's macro table and builds the rest on it. load fills path, line-break and
 * version macros from a FrameEnvironment. The settings accessors read and write under the expanded
 * SysRegistryKey, and message boxes, error reports and start-up checks expand their texts through
 * the same table. The constructor registers the newest frame in a file-level pointer so that
 * ExpandMacros and other code can reach it. Data is looked for in the executable's folder, then in
 * the configured and last-used roots, then on mounted volumes. load belongs after the table is
 * set, since it keeps SysKeyFile and SysApplicationFolder only when they are empty.
 */
#include "core/app_frame.h"

#include "base/format.h"
#include "base/native_path.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "platform/system_facts.h"
#include "poremi_version.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <algorithm>

namespace poremi {
namespace {

// Set by each constructor to that frame and cleared by a destructor only while it still names that
// frame, so instance() gives nullptr once the registered frame is gone.
TAppFrame* globalFrame = nullptr;

// Appends a backslash unless one is already there, so folder macros can be followed directly by a
// file name: "data" becomes "data\" while "data\" stays as it is.
QString withTrailingSeparator(const QString& systemPath) {
    return systemPath.endsWith(QLatin1Char('\\')) ? systemPath : systemPath + QLatin1Char('\\');
}

// Converts the backslash-separated relative path to native form, joins it under the folder and
// normalises the result with QDir::cleanPath, which also collapses doubled separators and resolves
// "." and "..".
QString joinNative(const QString& folder, const QString& systemRelative) {
    return QDir::cleanPath(folder + QLatin1Char('/') + toNativePath(systemRelative));
}

// Falls back to a 1024×768 rectangle at the origin when the application object is not a
// QGuiApplication or there is no primary screen.
QRect primaryScreenRect() {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// A form kept where no screen is now (a screen removed, a smaller resolution) comes back whole
// onto the screen it is nearest to.
QRect movedIntoScreen(QRect form) {
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const QScreen* screen = gui ? QGuiApplication::screenAt(form.center()) : nullptr;
    // A form whose centre lies on no screen is pulled onto the primary screen.
    if (!screen && gui) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The size is shrunk first so the clamp bounds below never cross: with a 1920-wide area and a
    // 2000-wide form, the width becomes 1920 and the upper bound equals the area's left edge.
    form.setSize(form.size().boundedTo(area.size()));
    // QRect::right() is left + width − 1, hence the +1: on an area from 0 to 1919, an 800-wide
    // form at x 1500 moves to 1120.
    form.moveLeft(std::clamp(form.left(), area.left(), area.right() + 1 - form.width()));
    form.moveTop(std::clamp(form.top(), area.top(), area.bottom() + 1 - form.height()));
    return form;
}

}  // namespace

// The executable path is filled only when a Qt application object exists; cacheFolder stays empty
// so that load uses the generic writable cache location.
FrameEnvironment FrameEnvironment::current() {
    FrameEnvironment env;
    env.executablePath = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    env.appDataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    env.version = QVersionNumber({POREMI_VERSION_MAJOR, POREMI_VERSION_MINOR, POREMI_VERSION_PATCH, POREMI_VERSION_TWEAK});
    return env;
}

// AppName gets a value at once so captions have one even before the application's table is set.
TAppFrame::TAppFrame(QObject* parent) : QObject(parent) {
    macro_.setValue(QStringLiteral("AppName"), QStringLiteral("Project"));
    globalFrame = this;
}

TAppFrame::~TAppFrame() {
    if (globalFrame == this) globalFrame = nullptr;
}

TAppFrame* TAppFrame::instance() { return globalFrame; }

// Exceptions thrown by the frame's expansion reach the caller unchanged.
QString ExpandMacros(const QString& text) {
    TAppFrame* frame = TAppFrame::instance();
    return frame ? frame->expandMacros(text) : text;
}

void TAppFrame::load(const FrameEnvironment& env) {
    const QFileInfo exe(env.executablePath);
    // An application table that names these keeps its values; otherwise an executable poremi.exe
    // gives SysKeyFile poremi.exe and SysApplicationFolder poremi.
    if (macro_.value(QStringLiteral("SysKeyFile")).isEmpty()) macro_.setValue(QStringLiteral("SysKeyFile"), exe.fileName());
    if (macro_.value(QStringLiteral("SysApplicationFolder")).isEmpty())
        macro_.setValue(QStringLiteral("SysApplicationFolder"), exe.completeBaseName());
    macro_.setValue(QStringLiteral("CRLF"), QStringLiteral("\r\n"));
    macro_.setValue(QStringLiteral("Quote"), QStringLiteral("\""));
    // Folder macros are stored in backslash form with a trailing separator, so texts such as
    // $(CacheDir)poremi\ImageCache.ic join without one.
    macro_.setValue(QStringLiteral("ExeDir"), withTrailingSeparator(fromNativePath(exe.absolutePath())));
    // completeBaseName drops only the last extension, so a.b.exe yields a.b; macros then add their
    // own, as in $(ExeNameNoExt).cdb.
    const QString withoutExt = exe.absolutePath() + QLatin1Char('/') + exe.completeBaseName();
    macro_.setValue(QStringLiteral("ExeNameNoExt"), fromNativePath(withoutExt));
    macro_.setValue(QStringLiteral("AppDataDir"), withTrailingSeparator(fromNativePath(env.appDataFolder)));
    const QString cacheFolder = env.cacheFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                                          : env.cacheFolder;
    macro_.setValue(QStringLiteral("CacheDir"), withTrailingSeparator(fromNativePath(cacheFolder)));
    // Missing segments read as 0: version 2.1 gives ShortVer 2.1 and LongVer 2.1.0.0.
    const auto part = [&](int i) { return i < env.version.segmentCount() ? env.version.segmentAt(i) : 0; };
    // An empty version number falls back to 1.0 and 1.0.0.0.
    const bool hasVersion = env.version.segmentCount() > 0;
    const QString shortVer = hasVersion ? format(QStringLiteral("%d.%d"), {part(0), part(1)}) : QStringLiteral("1.0");
    macro_.setValue(QStringLiteral("ShortVer"), shortVer);
    macro_.setValue(QStringLiteral("LongVer"),
                    hasVersion ? shortVer + format(QStringLiteral(".%d.%d"), {part(2), part(3)}) : QStringLiteral("1.0.0.0"));
}

// ---- settings --------------------------------------------------------------------------

QString TAppFrame::settingsKey() {
    // Checked before expanding: an empty SysRegistryKey turns settings off, so every typed read
    // returns its default and every write is dropped.
    if (macro_.value(QStringLiteral("SysRegistryKey")).isEmpty()) return QString();
    // Any EMacroString raised while expanding is treated like having no key instead of
    // propagating.
    try {
        return macro_.expand(QStringLiteral("$(SysRegistryKey)"));
    } catch (const EMacroString&) {
        return QString();
    }
}

// Without a settings key the result is empty; otherwise the store's answer is passed on unchanged.
std::optional<QVariant> TAppFrame::readSetting(const QString& name) {
    const QString key = settingsKey();
    if (key.isEmpty()) return std::nullopt;
    return SettingsStore::instance().value(key, name);
}

void TAppFrame::writeSetting(const QString& name, const QVariant& value) {
    const QString key = settingsKey();
    if (key.isEmpty()) return;
    SettingsStore::instance().setValue(key, name, value);
}

bool TAppFrame::readSettingBool(const QString& name, bool defaultValue) {
    const auto value = readSetting(name);
    if (!value) return defaultValue;
    // Case and surrounding spaces are ignored: " TRUE " reads as true, while "yes" or an empty
    // value gives the default.
    const QString text = value->toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return defaultValue;
}

int TAppFrame::readSettingInt(const QString& name, int defaultValue) {
    const auto value = readSetting(name);
    if (!value) return defaultValue;
    bool ok = false;
    // A value QVariant cannot convert to int, such as "12a", gives the default rather than 0.
    const int number = value->toInt(&ok);
    return ok ? number : defaultValue;
}

QString TAppFrame::readSettingString(const QString& name, const QString& defaultValue) {
    const auto value = readSetting(name);
    // Any stored value goes through QVariant::toString; only a missing one yields the default.
    return value ? value->toString() : defaultValue;
}

// The typed writers wrap the value in a QVariant and pass it on; without a settings key they do
// nothing.
void TAppFrame::writeSettingBool(const QString& name, bool value) { writeSetting(name, value); }
void TAppFrame::writeSettingInt(const QString& name, int value) { writeSetting(name, value); }
void TAppFrame::writeSettingString(const QString& name, const QString& value) { writeSetting(name, value); }

// ---- window positions ------------------------------------------------------------------

void TAppFrame::saveFormRect(const QString& formName, const QRect& r) {
    // Four settings named after the form: for "Main" they are MainLeft, MainTop, MainWidth and
    // MainHeight.
    writeSettingInt(formName + QStringLiteral("Left"), r.left());
    writeSettingInt(formName + QStringLiteral("Top"), r.top());
    writeSettingInt(formName + QStringLiteral("Width"), r.width());
    writeSettingInt(formName + QStringLiteral("Height"), r.height());
}

QRect TAppFrame::restoredFormRect(const QString& formName, int defaultWidth, int defaultHeight) {
    const QRect screen = primaryScreenRect();
    // The default size is capped by the primary screen so the centred offset cannot go negative: a
    // 1024×768 default on a 1920×1080 screen lands at 448,156.
    const int w0 = std::min(screen.width(), defaultWidth);
    const int h0 = std::min(screen.height(), defaultHeight);
    // Each part falls back on its own, so a stored width with no stored position still gets
    // centred coordinates.
    const int width = readSettingInt(formName + QStringLiteral("Width"), w0);
    const int height = readSettingInt(formName + QStringLiteral("Height"), h0);
    const int left = readSettingInt(formName + QStringLiteral("Left"), screen.left() + (screen.width() - w0) / 2);
    const int top = readSettingInt(formName + QStringLiteral("Top"), screen.top() + (screen.height() - h0) / 2);
    // A rectangle stored for a screen that is no longer there is moved, and shrunk if needed, onto
    // a current one.
    return movedIntoScreen(QRect(left, top, width, height));
}

// ---- messages --------------------------------------------------------------------------

int TAppFrame::messageBox(const QString& text, const QList<MessageButton>& buttons, int defaultIndex, int cancelIndex) {
    QString expanded = text;
    try {
        expanded = macro_.expand(text);
    } catch (const EMacroString&) {
        // A message that cannot be expanded is still worth showing as it is.
    }
    // An OnMessageBox handler takes over completely and gets the expanded text with no caption;
    // otherwise the user interface shows it with the unexpanded AppName as caption.
    if (OnMessageBox) return OnMessageBox(expanded, buttons, defaultIndex, cancelIndex);
    QString caption = macro_.value(QStringLiteral("AppName"));
    return userInterface().messageBox(caption, expanded, buttons, defaultIndex, cancelIndex);
}

// A single Ok button that is both the default and the cancel button.
void TAppFrame::showMessageBox(const QString& text) { messageBox(text, {MessageButton::Ok}, 0, 0); }

bool TAppFrame::confirmBox(const QString& text) {
    // True only when messageBox returns mrOk.
    return messageBox(text, {MessageButton::Ok, MessageButton::Cancel}, 0, 1) == mrOk;
}

void TAppFrame::handleException(const std::exception& error) {
    // An assigned OnException replaces the whole report, the message box included.
    if (OnException) {
        OnException(error);
        return;
    }
    const auto* own = dynamic_cast<const Exception*>(&error);
    // The project's Exception supplies its own message; any other exception uses what() read as
    // UTF-8.
    const QString message = own ? own->message() : QString::fromUtf8(error.what());
    QString pattern;
    try {
        pattern = macro_.expand(QStringLiteral("$(SysMsgUnexpected)"));
    } catch (const EMacroString&) {
        // Without a usable SysMsgUnexpected, the bare message is shown.
        pattern = QStringLiteral("%s");
    }
    // The message is formatted in, not expanded: it may contain "$(" of its own.
    const QString text = format(pattern, {message});
    QString caption = macro_.value(QStringLiteral("AppName"));
    if (OnMessageBox) {
        OnMessageBox(text, {MessageButton::Ok}, 0, 0);
    } else {
        userInterface().messageBox(caption, text, {MessageButton::Ok}, 0, 0);
    }
}

// ---- start-up conditions ---------------------------------------------------------------

bool TAppFrame::checkExecuteConditions() {
    // The checks run as high colour, power users, printer, then exclusive; a refusal stops the
    // later ones, so the single-instance lock is taken only after the others have passed.
    if (executeCondition_.testFlag(ExecuteCondition::ecNeedHighColor)) {
        const int depth = primaryScreenDepth();
        // A depth of 1 to 8 bits counts as too few colours and the user may still start by
        // answering Yes; 0 or less passes without asking.
        if (depth > 0 && depth < 9 &&
            messageBox(QStringLiteral("$(SysMsgNotEnoughColor)"), {MessageButton::Yes, MessageButton::No}, 0, 1) != mrYes) {
            return false;
        }
    }
    if (executeCondition_.testFlag(ExecuteCondition::ecPowerUsers)) {
        // The test is only whether the folder behind $(AppDataDir) can be written.
        if (!canWriteFolder(toNativePath(macro_.expand(QStringLiteral("$(AppDataDir)"))))) {
            showMessageBox(QStringLiteral("$(SysMsgNotPowerUsers)"));
            return false;
        }
    }
    if (executeCondition_.testFlag(ExecuteCondition::ecNeedPrinter)) {
        // PDF output always works here: a missing printer neither asks nor ends start-up; the
        // window tells it where printing is offered.
        defaultPrinterMissing_ = !defaultPrinterProbe_ || !defaultPrinterProbe_();
    }
    if (executeCondition_.testFlag(ExecuteCondition::ecExclusive)) {
        // The lock name comes from SysMutexID; in the application table that name holds AppName
        // and ShortVer.
        auto lock = std::make_unique<SingleInstanceLock>(macro_.expand(QStringLiteral("$(SysMutexID)")));
        if (!lock->tryAcquire()) {
            showMessageBox(QStringLiteral("$(SysMsgAlreadyRun)"));
            return false;
        }
        // Kept in the frame so the lock stays held as long as the frame lives; a lock that was not
        // acquired is released with the local pointer.
        instanceLock_ = std::move(lock);
    }
    return true;
}

// ---- data folders ----------------------------------------------------------------------

QString TAppFrame::matchInRoot(const QString& root, const QString& relativePath) const {
    const QString nativeRoot = toNativePath(root);
    const QString candidate = joinNative(nativeRoot, relativePath);
    const QFileInfo info(candidate);
    // A "*" or "?" in the last component becomes a name filter on its folder, and the first match
    // in name order wins: data\*.ppr finds a.ppr before b.ppr.
    if (info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'))) {
        const QDir folder = info.dir();
        const QStringList matches = folder.entryList({info.fileName()}, QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        return matches.isEmpty() ? QString() : fromNativePath(folder.filePath(matches.first()));
    }
    // A plain path must exist, as a file or a folder; the result is given back in backslash form.
    return info.exists() ? fromNativePath(candidate) : QString();
}

QString TAppFrame::tryDataRoot(const QString& root, const QString& relativePath) const {
    if (root.isEmpty()) return QString();
    const QString keyFile = macro_.value(QStringLiteral("SysKeyFile"));
    const auto hasKey = [&](const QString& r) { return QFileInfo::exists(joinNative(toNativePath(r), keyFile)); };
    // A root counts only when the SysKeyFile file exists directly in it.
    if (!hasKey(root)) return QString();
    const QString found = matchInRoot(root, relativePath);
    if (!found.isEmpty()) return found;
    const QDir rootDir(toNativePath(root));
    // A root named disk… in any case also has its siblings disk1 to disk9 tried in order, each
    // under the same key-file rule; a miss in …\disk2 looks in …\disk1 first.
    if (rootDir.dirName().startsWith(QLatin1String("disk"), Qt::CaseInsensitive)) {
        QDir parent = rootDir;
        if (parent.cdUp()) {
            for (int i = 1; i <= 9; ++i) {
                const QString sibling = fromNativePath(parent.filePath(format(QStringLiteral("disk%d"), {i})));
                if (!hasKey(sibling)) continue;
                const QString inSibling = matchInRoot(sibling, relativePath);
                if (!inSibling.isEmpty()) return inSibling;
            }
        }
    }
    return QString();
}

QString TAppFrame::searchDataFolder(const QString& relativePath) {
    const QString exeDir = macro_.value(QStringLiteral("ExeDir"));
    // The executable's folder needs no key file.
    if (QString found = matchInRoot(exeDir, relativePath); !found.isEmpty()) return found;
    // Next come the CDPath setting and the root that last succeeded; tryDataRoot skips an empty
    // one.
    for (const QString& root : {readSettingString(QStringLiteral("CDPath"), QString()), lastRoot_}) {
        if (QString found = tryDataRoot(root, relativePath); !found.isEmpty()) return found;
    }
    // Mounted volumes stand in for drive letters, optical media first.
    const QStringList volumes = mountedVolumeRoots();
    const QString appFolder = macro_.value(QStringLiteral("SysApplicationFolder"));
    // Every volume root comes before any volume's SysApplicationFolder subfolder, so volumes A and
    // B give the order A, B, A\app, B\app.
    QStringList roots;
    for (const QString& v : volumes) roots << fromNativePath(v);
    if (!appFolder.isEmpty()) {
        for (const QString& v : volumes) roots << fromNativePath(joinNative(v, appFolder));
    }
    for (const QString& root : roots) {
        if (QString found = tryDataRoot(root, relativePath); !found.isEmpty()) {
            // Only a hit on a volume is remembered, so the next search tries that root right after
            // CDPath.
            lastRoot_ = root;
            return found;
        }
    }
    return QString();
}

QString TAppFrame::locateDataFolder(const QString& relativePath, const QString& displayName) {
    const QString found = searchDataFolder(relativePath);
    // A null displayName keeps quiet; an empty but non-null one still shows the message, naming
    // the relative path instead.
    if (found.isEmpty() && !displayName.isNull()) messageBox(missingDataMessage(relativePath, displayName), {MessageButton::Ok}, 0, 0);
    return found;
}

QString TAppFrame::missingDataMessage(const QString& relativePath, const QString& displayName) {
    QString shown = displayName;
    if (shown == QLatin1String("@")) shown = QStringLiteral("必要なファイル");
    if (shown.isEmpty()) shown = relativePath;
    // The folder without a trailing file pattern: where the installation puts the data.
    QString folder = relativePath;
    const qsizetype last = folder.lastIndexOf(QLatin1Char('\\'));
    // With a pattern, the last backslash component is dropped; a pattern with no backslash leaves
    // an empty folder, so the message names the executable's folder itself.
    if (folder.contains(QLatin1Char('*')) || folder.contains(QLatin1Char('?'))) folder = last >= 0 ? folder.left(last) : QString();
    const QString path = joinNative(toNativePath(macro_.value(QStringLiteral("ExeDir"))), folder);
    // Expanded before formatting, so the %s markers are left for format and the name and path go
    // in without being expanded.
    const QString pattern = macro_.expand(QStringLiteral(
        "%sが見つかりません$(CRLF)フォルダ「%s」がありません。このデータは$(AppName)のインストール"
        "（cmake --install でできる lib/poremi/、ソースでは data/ からビルドで作られるファイル）に含まれます。"
        "$(AppName)をインストールし直してください。"));
    return format(pattern, {shown, path});
}

}  // namespace poremi
