#pragma once
// "CDDB": looks up the disc in the chosen drive on the CD database, or submits an album for it.
// The lookup asks the user to choose when several entries match; the found album takes the
// disc's track lengths where the entry has none. Requests run on the event loop with their
// stage in the status line ("状態:%s"); Cancel stops a request and keeps the dialog open.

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
    QString selectedDrive() const;
    // Submit mode: the genre chosen from the categories' menu, and its category.
    void chooseGenre(const QString& category, const QString& genre);
    QString genre() const;

    // Picks one of several entries (−1 for none); by default the user chooses in a dialog.
    std::function<int(const QList<CddbMatch>& matches)> chooseMatch;

    // What OK does: the lookup or the submission.
    void runPage();
    bool isWorking() const;
    void reject() override;

private:
    void lookUp();
    void lookupFinished();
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
    std::optional<DriveDisc> disc_;
    QPointer<CddbLookup> lookup_;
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

// The list of several matching entries, "Artist / Title" with their category; the chosen row or −1.
int askCddbMatch(const QList<CddbMatch>& matches, QWidget* parent);

}  // namespace poremi
