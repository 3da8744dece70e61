/*
 * Runs the CDDB dialog in two modes. In lookup mode, OK reads the chosen drive's table of contents
 * once. It then asks the services of the account's lookup order one at a time, each through its
 * own lookup object, recording every failure and moving to the next, and accepts on the first
 * find. In submit mode, OK checks the album against the disc and posts it to the account's server.
 * Stage signals move the status line and bar. Cancel first stops whatever is running. runPage
 * refuses while a request object exists, and each handler clears its member before going on.
 */
#include "music/cddb/dialogs/cddb_dialog.h"

#include "base/user_interface.h"
#include "music/album_conversion.h"
#include "music/cddb/cddb_genres.h"
#include "music/cddb/cddb_lookup.h"
#include "music/cddb/dialogs/cddb_registration_dialog.h"
#include "music/musicbrainz/musicbrainz_lookup.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

const QString kNotFound = QStringLiteral("CDDBから情報を取得できませんでした");
const QString kNoInternet = QStringLiteral("インターネットに接続できませんでした");

// Maps the stage numbers passed on by stageChanged to status texts; any other number gives an
// empty text, which showStage treats as idle and uses to reset the bar.
QString stageText(int stage) {
    switch (stage) {
    case 1:
        return QStringLiteral("接続中...");
    case 2:
        return QStringLiteral("送信中...");
    case 3:
        return QStringLiteral("受信中...");
    case 4:
        return QStringLiteral("中断中...");
    case 5:
        return QStringLiteral("待機中...");
    default:
        return QString();
    }
}

// A menu caption shows "&" as itself.
QString menuCaption(const QString& text) { return QString(text).replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

QString discServiceName(DiscService service) {
    return service == DiscService::Cddb ? QStringLiteral("gnudb") : QStringLiteral("MusicBrainz");
}

// Returns the chosen row, or -1 when the dialog is cancelled; CddbLookup::choose turns -1 into
// NotFound.
int askLookupChoice(const QStringList& captions, QWidget* parent) {
    QDialog ask(parent);
    ask.setWindowTitle(QStringLiteral("CDDB：候補の選択"));
    auto* list = new QListWidget(&ask);
    list->addItems(captions);
    list->setCurrentRow(0);
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(new QLabel(QStringLiteral("複数の候補が見つかりました。アルバムを選んでください。"), &ask));
    layout->addWidget(list);
    layout->addWidget(makeDialogButtons(ask));
    QObject::connect(list, &QListWidget::itemDoubleClicked, &ask, &QDialog::accept);
    ask.resize(480, 260);
    return ask.exec() == QDialog::Accepted ? list->currentRow() : -1;
}

TfrmCDDB::TfrmCDDB(CddbServices& services, Mode mode, QWidget* parent)
    : QDialog(parent), services_(services), mode_(mode) {
    setObjectName(QStringLiteral("frmCDDB"));
    setWindowTitle(QStringLiteral("CDDB"));
    chooseMatch = [this](const QList<CddbMatch>& matches) {
        QStringList captions;
        // Captions are listed in match order, so the returned row indexes the same list the lookup
        // holds.
        for (const CddbMatch& match : matches) captions << QStringLiteral("%1　（%2）").arg(match.title, match.category);
        return askLookupChoice(captions, this);
    };
    chooseRelease = [this](const QList<MusicBrainzRelease>& releases) {
        QStringList captions;
        for (const MusicBrainzRelease& release : releases) captions << release.caption();
        return askLookupChoice(captions, this);
    };

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("Drives"));
    // Without a drive lister the list is empty, and updateButtons then keeps OK disabled.
    const QStringList drives = services_.drives.list ? services_.drives.list() : QStringList();
    drives_->addItems(drives);
    const qsizetype preferred = drives.indexOf(services_.settings->preferredDrive());
    // Falls back to the first drive when the preferred one is not listed.
    drives_->setCurrentIndex(preferred >= 0 ? int(preferred) : 0);
    user_ = new QLabel(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    progress_ = new QProgressBar(this);
    // showStage moves the bar one step per stage change and wraps it past 10.
    progress_->setRange(0, 10);
    progress_->setTextVisible(false);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("CDドライブ"), drives_);
    top->addRow(QStringLiteral("ユーザー名："), user_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    if (mode_ == Mode::Lookup) {
        layout->addWidget(new QLabel(QStringLiteral("ドライブのCDをCDDB（gnudb・MusicBrainz）で検索し、アルバム情報を取得します。"), this));
    } else {
        albumTitle_ = new QLabel(this);
        albumArtist_ = new QLabel(this);
        tracks_ = new QListWidget(this);
        genre_ = new QLineEdit(this);
        genre_->setReadOnly(true);
        genre_->setObjectName(QStringLiteral("Genre"));
        genres_ = new QToolButton(this);
        genres_->setText(QStringLiteral("≫"));
        genres_->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(genres_);
        for (const CddbCategory& category : cddbCategories()) {
            QMenu* sub = menu->addMenu(menuCaption(category.name));
            for (const QString& genre : category.genres)
                sub->addAction(menuCaption(genre), this, [this, category = category.name, genre] { chooseGenre(category, genre); });
        }
        genres_->setMenu(menu);
        auto* genreRow = new QHBoxLayout;
        genreRow->addWidget(genre_, 1);
        genreRow->addWidget(genres_);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("タイトル"), albumTitle_);
        form->addRow(QStringLiteral("アーティスト"), albumArtist_);
        form->addRow(QStringLiteral("ジャンル"), genreRow);
        layout->addLayout(form);
        layout->addWidget(tracks_, 1);
    }
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progress_);
    layout->addLayout(statusRow);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("OK"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    QPushButton* settings = buttons->addButton(QStringLiteral("CDDB設定"), QDialogButtonBox::ActionRole);
    QPushButton* proxy = buttons->addButton(QStringLiteral("環境設定"), QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // OK is wired by hand to runPage, so pressing it starts the work instead of closing; the
    // dialog closes only through accept after a find or a successful submission.
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(ok_, &QPushButton::clicked, this, &TfrmCDDB::runPage);
    // rejected goes to the overriding reject below, so Cancel stops a running request before it
    // closes anything.
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmCDDB::reject);
    connect(settings, &QPushButton::clicked, this, [this] {
        TfrmCDDBEnv env(services_, this);
        if (env.exec() == QDialog::Accepted) {
            resetStatus();
            refreshUser();
        }
    });
    connect(proxy, &QPushButton::clicked, this, [this] {
        if (services_.proxySettings) services_.proxySettings();
    });
    resetStatus();
    refreshUser();
    updateButtons();
    resize(mode_ == Mode::Lookup ? 460 : 520, mode_ == Mode::Lookup ? 200 : 420);
}

// Deletes only request objects still held; finished ones were cleared in their handlers and
// released with deleteLater.
TfrmCDDB::~TfrmCDDB() {
    delete lookup_;
    delete musicBrainz_;
    delete submission_;
}

QString TfrmCDDB::selectedDrive() const { return drives_->currentText(); }

void TfrmCDDB::setAlbum(const TAlbumInfo& album) {
    album_.assign(album);
    // The labels and track list exist only in submit mode; a lookup keeps only album_.
    if (mode_ != Mode::Submit) return;
    albumTitle_->setText(album.title());
    albumArtist_->setText(album.artist());
    tracks_->clear();
    for (qsizetype i = 0; i < album.tracks().count(); ++i)
        tracks_->addItem(QStringLiteral("%1.%2").arg(i + 1).arg(album.tracks()[i].title()));
    updateButtons();
}

void TfrmCDDB::chooseGenre(const QString& category, const QString& genre) {
    category_ = category;
    // genre_ exists only in submit mode.
    if (genre_) genre_->setText(genre);
}

QString TfrmCDDB::genre() const { return genre_ ? genre_->text() : QString(); }

bool TfrmCDDB::isWorking() const { return lookup_ || musicBrainz_ || submission_; }

void TfrmCDDB::updateButtons() {
    // OK needs a drive and no running request; a submit also needs a title, an artist, at least
    // one track and every track titled.
    bool ready = drives_->count() > 0 && !isWorking();
    if (mode_ == Mode::Submit) {
        ready = ready && !album_.title().isEmpty() && !album_.artist().isEmpty() && album_.trackCount() > 0;
        for (qsizetype i = 0; i < album_.tracks().count(); ++i) ready = ready && !album_.tracks()[i].title().isEmpty();
    }
    ok_->setEnabled(ready);
}

void TfrmCDDB::refreshUser() {
    const CddbAccount account = services_.settings->account();
    user_->setText(account.mailAddress.isEmpty() ? QStringLiteral("未登録") : account.userName);
}

void TfrmCDDB::resetStatus() {
    status_->setText(QStringLiteral("状態:"));
    progress_->setValue(progress_->minimum());
}

void TfrmCDDB::showStage(int stage) {
    const QString text = stageText(stage);
    const bool looking = mode_ == Mode::Lookup && !text.isEmpty();
    // For example, stage 1 while asking gnudb shows "状態:接続中...（gnudb）"; an unknown stage shows
    // just "状態:".
    status_->setText(looking ? QStringLiteral("状態:%1（%2）").arg(text, discServiceName(asking_)) : QStringLiteral("状態:%1").arg(text));
    const int next = progress_->value() + 1;
    // For example, at value 10 a new stage gives 11, which is past the maximum, so the bar returns
    // to 0.
    progress_->setValue(text.isEmpty() || next > progress_->maximum() ? progress_->minimum() : next);
}

void TfrmCDDB::fail(const QString& message, const QString& reason) {
    status_->setText(QStringLiteral("状態:%1").arg(reason));
    progress_->setValue(progress_->minimum());
    updateButtons();
    userInterface().showMessage(message);
}

bool TfrmCDDB::ensureRegistered() {
    // The registration dialog opens only when no mail address is set; the result is whether that
    // dialog was accepted, and the user label is refreshed either way.
    if (!services_.settings->account().mailAddress.isEmpty()) return true;
    TfrmCDDBEnv env(services_, this);
    const bool registered = env.exec() == QDialog::Accepted;
    refreshUser();
    return registered;
}

void TfrmCDDB::runPage() {
    // Does nothing while a request runs or while OK is disabled.
    if (isWorking() || !ok_->isEnabled()) return;
    if (mode_ == Mode::Lookup)
        lookUp();
    else
        submit();
}

void TfrmCDDB::lookUp() {
    QList<DiscService> services = services_.settings->account().lookupOrder;
    // gnudb wants a registered user; without one, MusicBrainz may still know the disc.
    if (services.contains(DiscService::Cddb) && !ensureRegistered()) services.removeAll(DiscService::Cddb);
    // With nothing left to ask, for example gnudb alone and registration declined, it returns with
    // no message.
    if (services.isEmpty()) return;
    // The table of contents is read once and shared by every service in the round.
    disc_ = services_.drives.read ? services_.drives.read(selectedDrive()) : std::nullopt;
    if (!disc_) return fail(kNotFound, QStringLiteral("CDを読み出せませんでした"));
    pending_ = services;
    failures_.clear();
    // Reset each round; at the end it decides whether the message says not found or no connection.
    anyAnswered_ = false;
    updateButtons();
    askNext();
}

void TfrmCDDB::askNext() {
    // Once every service has been tried, the message is not found if any server answered and no
    // internet if none did; the status line joins each "service: reason".
    if (pending_.isEmpty()) return fail(anyAnswered_ ? kNotFound : kNoInternet, failures_.join(QStringLiteral(" / ")));
    asking_ = pending_.takeFirst();
    if (asking_ == DiscService::Cddb)
        askCddb();
    else
        askMusicBrainz();
}

void TfrmCDDB::askCddb() {
    const CddbAccount account = services_.settings->account();
    // A fresh lookup per ask, owned by the dialog; lookup_ holding it is what isWorking and reject
    // see.
    lookup_ = new CddbLookup(*services_.network, account.server, CddbHello::fromMailAddress(account.mailAddress, services_.version), this);
    connect(lookup_, &CddbLookup::stageChanged, this, &TfrmCDDB::showStage);
    connect(lookup_, &CddbLookup::matchesFound, this, [this](const QList<CddbMatch>& matches) {
        // The chooser runs a nested modal loop; a guarded pointer is taken first, so choose is
        // called only if the lookup still exists afterwards.
        QPointer<CddbLookup> lookup = lookup_;
        const int chosen = chooseMatch(matches);
        if (lookup) lookup->choose(chosen);
    });
    // Queued, so the handler, which may start the next service, runs after the lookup's own emit
    // has returned.
    connect(lookup_, &CddbLookup::finished, this, &TfrmCDDB::lookupFinished, Qt::QueuedConnection);
    updateButtons();
    // Shows the connecting text at once, before the first real stage arrives.
    showStage(1);
    lookup_->start(disc_->disc);
}

void TfrmCDDB::askMusicBrainz() {
    musicBrainz_ = new MusicBrainzLookup(*services_.network, services_.settings->account().musicBrainzServer, this);
    connect(musicBrainz_, &MusicBrainzLookup::stageChanged, this, &TfrmCDDB::showStage);
    connect(musicBrainz_, &MusicBrainzLookup::releasesFound, this, [this](const QList<MusicBrainzRelease>& releases) {
        QPointer<MusicBrainzLookup> lookup = musicBrainz_;
        const int chosen = chooseRelease(releases);
        if (lookup) lookup->choose(chosen);
    });
    connect(musicBrainz_, &MusicBrainzLookup::finished, this, &TfrmCDDB::musicBrainzFinished, Qt::QueuedConnection);
    updateButtons();
    showStage(1);
    // MusicBrainz gets its own part of the disc read, not the CDDB table of contents.
    musicBrainz_->start(disc_->musicBrainz);
}

void TfrmCDDB::lookupFinished() {
    ended<CddbLookup>(lookup_, [this](CddbLookup& lookup) {
        // Only the answering service's extra data is kept: CDDB's year and genre here, and the
        // release id is cleared.
        entry_ = lookup.entry();
        releaseId_.clear();
    });
}

void TfrmCDDB::musicBrainzFinished() {
    ended<MusicBrainzLookup>(musicBrainz_, [this](MusicBrainzLookup& lookup) {
        entry_ = CddbEntry();
        releaseId_ = lookup.releaseId();
    });
}

template <class Lookup>
void TfrmCDDB::ended(QPointer<Lookup>& running, const std::function<void(Lookup&)>& takeFound) {
    // Shared end for both lookups: the member is cleared before acting, so isWorking is false when
    // the next service starts; deleteLater, because the object is still read below.
    Lookup* lookup = running;
    // A null member means this end was already handled.
    if (!lookup) return;
    running = nullptr;
    lookup->deleteLater();
    switch (lookup->outcome()) {
    case Lookup::Outcome::Found:
        takeFound(*lookup);
        return found(lookup->album());
    // Cancel stops the whole round: the remaining services are not asked and the dialog stays
    // open.
    case Lookup::Outcome::Cancelled:
        resetStatus();
        updateButtons();
        return;
    case Lookup::Outcome::NotFound:
        // Not found counts as answered, so a round of only not-found results reports not found
        // rather than no internet.
        return notFound(QStringLiteral("見つかりませんでした"), true);
    default:
        // A failure counts as answered unless no server replied.
        return notFound(lookup->reason(), !lookup->unanswered());
    }
}

void TfrmCDDB::found(const TAlbumInfo& album) {
    answeredBy_ = asking_;
    setAlbum(album);
    // setAlbum copies the album into album_ first, and fillMissingTimes then completes that copy
    // from the disc's track seconds.
    fillMissingTimes(album_, disc_->trackSeconds);
    status_->setText(QStringLiteral("状態:%1から取得しました").arg(discServiceName(answeredBy_)));
    accept();
}

void TfrmCDDB::notFound(const QString& reason, bool answered) {
    anyAnswered_ = anyAnswered_ || answered;
    failures_ << QStringLiteral("%1: %2").arg(discServiceName(asking_), reason);
    askNext();
}

// Checks in order: registration, a chosen genre, a readable disc, and a track count that matches
// the album; each failure shows its message and re-evaluates OK.
void TfrmCDDB::submit() {
    if (!ensureRegistered()) return;
    // genre_ is read-only and set only from the menu, which also sets category_, so a non-empty
    // genre means a category was chosen too.
    if (genre().isEmpty()) return fail(QStringLiteral("ジャンルを選択してください"), QString());
    disc_ = services_.drives.read ? services_.drives.read(selectedDrive()) : std::nullopt;
    if (!disc_) return fail(QStringLiteral("CD-ROMの情報が読み出せません。CDドライブを確認してください"), QString());
    // For example, a 12-track album against a 13-track disc is refused, since the entry's offsets
    // and TTITLE lines must agree.
    if (disc_->disc.trackOffsets.size() != album_.trackCount())
        return fail(QStringLiteral("挿入されているCDとアルバム情報が一致しません"), QString());
    const CddbAccount account = services_.settings->account();
    submission_ = new CddbSubmission(*services_.network, account.server, account.mailAddress, account.testSubmissions, this);
    connect(submission_, &CddbSubmission::stageChanged, this, &TfrmCDDB::showStage);
    connect(submission_, &CddbSubmission::finished, this, &TfrmCDDB::submissionFinished, Qt::QueuedConnection);
    updateButtons();
    showStage(1);
    submission_->start(album_, disc_->disc, category_, genre(), services_.version);
}

void TfrmCDDB::submissionFinished() {
    CddbSubmission* submission = submission_;
    if (!submission) return;
    submission_ = nullptr;
    submission->deleteLater();
    if (submission->succeeded()) return accept();
    // A cancelled submission is recognized only by this reason text; it resets the status instead
    // of showing an error.
    if (submission->reason() == QStringLiteral("中断しました")) {
        resetStatus();
        updateButtons();
        return;
    }
    fail(submission->unanswered() ? kNoInternet : QStringLiteral("情報の登録に失敗しました"), submission->reason());
}

void TfrmCDDB::reject() {
    // Cancel first stops the request in flight; the dialog stays for another try.
    if (lookup_) return lookup_->cancel();
    if (musicBrainz_) return musicBrainz_->cancel();
    if (submission_) return submission_->cancel();
    // With nothing running, Cancel closes the dialog.
    QDialog::reject();
}

}  // namespace poremi
