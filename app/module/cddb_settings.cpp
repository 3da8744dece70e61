/*
 * Reads and writes the CD database account, the lookup order and the servers as named values in
 * one settings section, which exists only once the application frame has a settings key. The
 * helpers build the section path from the frame and go through the shared settings store. Without
 * a key, reads give empty values and writes do nothing. account() and setAccount() pair each
 * stored name with one field, converting the password through the scrambler and the lookup order
 * through a comma-separated text.
 */
#include "app/module/cddb_settings.h"

#include "core/app_frame.h"
#include "core/password_scrambler.h"
#include "platform/settings_store.h"

namespace poremi {
namespace {

// An empty result stands for no section: a missing frame and an empty key both give it, and the
// callers below then skip the store.
QString sectionKey() {
    TAppFrame* frame = TAppFrame::instance();
    const QString key = frame ? frame->settingsKey() : QString();
    return key.isEmpty() ? QString() : key + QStringLiteral("\\CDDBSettings");
}

QVariant stored(const char* name) {
    const QString key = sectionKey();
    if (key.isEmpty()) return {};
    // A name the store lacks reads as an invalid QVariant, which converts to an empty string,
    // empty bytes or false in account().
    return SettingsStore::instance().value(key, QString::fromLatin1(name)).value_or(QVariant());
}

void store(const char* name, const QVariant& value) {
    const QString key = sectionKey();
    if (!key.isEmpty()) SettingsStore::instance().setValue(key, QString::fromLatin1(name), value);
}

QString lookupOrderText(const QList<DiscService>& order) {
    QStringList names;
    // Any service other than Cddb is written as "musicbrainz"; for example [Cddb, MusicBrainz]
    // becomes "cddb,musicbrainz".
    for (DiscService service : order) names << (service == DiscService::Cddb ? QStringLiteral("cddb") : QStringLiteral("musicbrainz"));
    return names.join(QLatin1Char(','));
}

// None when the text names no service or one twice, as a hand-edited file might.
std::optional<QList<DiscService>> lookupOrderFromText(const QString& text) {
    QList<DiscService> order;
    // Empty pieces are dropped and names are matched after trimming and lowering, so " CDDB
    // ,,MusicBrainz" gives [Cddb, MusicBrainz], while "cddb,cddb" and "cddb,foo" give none.
    for (const QString& name : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString key = name.trimmed().toLower();
        const std::optional<DiscService> service = key == QLatin1String("cddb")          ? std::optional(DiscService::Cddb)
                                                   : key == QLatin1String("musicbrainz") ? std::optional(DiscService::MusicBrainz)
                                                                                         : std::nullopt;
        if (!service || order.contains(*service)) return std::nullopt;
        order.append(*service);
    }
    // An empty or all-comma text also gives none.
    if (order.isEmpty()) return std::nullopt;
    return order;
}

}  // namespace

CddbAccount SettingsCddb::account() const {
    CddbAccount account;
    account.userName = stored("CDDBUserName").toString();
    account.password = unscramblePassword(stored("CDDBPassword").toByteArray());
    account.mailAddress = stored("CDDBMailAddress").toString();
    const QUrl server(stored("CDDBServer").toString());
    // An empty or malformed stored URL leaves the field as the account type initialises it.
    if (server.isValid() && !server.isEmpty()) account.server = server;
    account.testSubmissions = stored("CDDBSubmitTest").toBool();
    const std::optional<QList<DiscService>> order = lookupOrderFromText(stored("LookupOrder").toString());
    // A missing or rejected order keeps the account's initial order.
    if (order) account.lookupOrder = *order;
    const QUrl musicBrainz(stored("MusicBrainzServer").toString());
    if (musicBrainz.isValid() && !musicBrainz.isEmpty()) account.musicBrainzServer = musicBrainz;
    const QUrl coverArt(stored("CoverArtServer").toString());
    if (coverArt.isValid() && !coverArt.isEmpty()) account.coverArtServer = coverArt;
    return account;
}

void SettingsCddb::setAccount(const CddbAccount& account) {
    store("CDDBUserName", account.userName);
    // The password is kept only in scrambled form; account() unscrambles it on reading.
    store("CDDBPassword", scramblePassword(account.password));
    store("CDDBMailAddress", account.mailAddress);
    // URLs are stored as text; an empty URL stores an empty string, which account() then ignores.
    store("CDDBServer", account.server.toString());
    store("CDDBSubmitTest", account.testSubmissions);
    store("LookupOrder", lookupOrderText(account.lookupOrder));
    store("MusicBrainzServer", account.musicBrainzServer.toString());
    store("CoverArtServer", account.coverArtServer.toString());
}

QString SettingsCddb::preferredDrive() const { return stored("CDDBTarget").toString(); }

void SettingsCddb::setPreferredDrive(const QString& drive) { store("CDDBTarget", drive); }

}  // namespace poremi
