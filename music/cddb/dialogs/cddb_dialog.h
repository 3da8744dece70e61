#pragma once
// "CDDB": looks up the disc in the chosen drive on the CD database, or submits an album for it.
// The lookup asks the services in the order of the settings (gnudb, then MusicBrainz, unless the
// user set another) until one knows the disc, and asks the user to choose when several entries
// or releases match; the found album takes the disc's track lengths where the entry has none.
// Requests run on the event loop with their stage and service in the status line ("状態:%s");
// Cancel stops a request and keeps the dialog open.

#include "music/album_info.h"
#include "music/cddb/dialogs/cddb_services.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace poremi {

class CddbLookup;
class CddbSubmission;
class MusicBrainzLookup;

class TfrmCDDB : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Lookup, Submit };

    TfrmCDDB(CddbServices& services, Mode mode, QWidget* parent = nullptr);
    ~TfrmCDDB() override;

    // Submit mode: the album to send, shown on the page.
    void setAlbum(const TAlbumInfo& album);
    // Lookup mode, after OK closed the dialog: the album found.
    const TAlbumInfo& album() const { return album_; }
    const CddbEntry& entry() const { return entry_; }
    // The service that knew the disc, and the MusicBrainz release the album is (empty for gnudb).
    DiscService answeredBy() const { return answeredBy_; }
    const QString& releaseId() const { return releaseId_; }
    QString selectedDrive() const;
    // Submit mode: the genre chosen from the categories' menu, and its category.
    void chooseGenre(const QString& category, const QString& genre);
    QString genre() const;

    // Picks one of several entries (−1 for none); by default the user chooses in a dialog.
    std::function<int(const QList<CddbMatch>& matches)> chooseMatch;
    std::function<int(const QList<MusicBrainzRelease>& releases)> chooseRelease;

    // What OK does: the lookup or the submission.
    void runPage();
    bool isWorking() const;
    void reject() override;

private:
    void lookUp();
    // Asks the next service of the lookup, or fails when every one was asked.
    void askNext();
    void askCddb();
    void askMusicBrainz();
    void lookupFinished();
    void musicBrainzFinished();
    // The end of either service's lookup: the album found (takeFound keeps what else it knows),
    // or the next service asked.
    template <class Lookup>
    void ended(QPointer<Lookup>& running, const std::function<void(Lookup&)>& takeFound);
    void found(const TAlbumInfo& album);
    void notFound(const QString& reason, bool answered);
    void submit();
    void submissionFinished();
    bool ensureRegistered();
    void showStage(int stage);
    void resetStatus();
    void refreshUser();
    void updateButtons();
    void fail(const QString& message, const QString& reason);

    CddbServices& services_;
    Mode mode_;
    TAlbumInfo album_;
    CddbEntry entry_;
    std::optional<CddbDriveDisc> disc_;
    QPointer<CddbLookup> lookup_;
    QPointer<MusicBrainzLookup> musicBrainz_;
    QList<DiscService> pending_;
    DiscService asking_ = DiscService::Cddb;
    DiscService answeredBy_ = DiscService::Cddb;
    QString releaseId_;
    QStringList failures_;
    bool anyAnswered_ = false;
    QPointer<CddbSubmission> submission_;
    QString category_;
    QComboBox* drives_;
    QLabel* user_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* ok_;
    QLabel* albumTitle_ = nullptr;
    QLabel* albumArtist_ = nullptr;
    QListWidget* tracks_ = nullptr;
    QLineEdit* genre_ = nullptr;
    QToolButton* genres_ = nullptr;
};

// The list of several matching entries or releases; the chosen row or −1.
int askLookupChoice(const QStringList& captions, QWidget* parent);

}  // namespace poremi
