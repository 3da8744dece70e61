#pragma once
// "アルバム情報": the album database one album at a time. The edits are committed to the
// database when the record changes, before an album is added or albums are exchanged with a CSV
// file, and on OK and Cancel alike; Cancel only gives the caller nothing. In selection mode the
// caller takes the shown album, otherwise the lines chosen in "アルバム情報の選択".

#include "music/albumscreen/album_screen_model.h"
#include "music/albumscreen/album_screen_services.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace poremi {

class AlbumTrackTable;

class TfrmAlbumData : public QDialog {
    Q_OBJECT
public:
    TfrmAlbumData(AlbumScreenServices services, AlbumScreenMemory& memory, QWidget* parent = nullptr);
    ~TfrmAlbumData() override;

    void setSelectionMode(bool on) { selectionMode_ = on; }
    // After OK in selection mode: the shown album as committed.
    const TAlbumInfo& album() const { return model_.editCopy(); }
    // After OK in normal mode: the chosen lines.
    const QStringList& resultLines() const { return resultLines_; }
    AlbumScreenModel& model() { return model_; }
    AlbumTrackTable* table() const { return table_; }
    QLineEdit* titleBox() const { return title_; }
    QLineEdit* artistBox() const { return artist_; }
    QScrollBar* records() const { return records_; }
    QLabel* recordLabel() const { return recordLabel_; }
    // The command buttons by caption, and the entries of "拡張機能▼".
    QPushButton* button(const QString& caption) const;
    QAction* extraAction(const QString& caption) const;

    void accept() override;
    void reject() override;

    // The commands, as their buttons run them.
    void addAlbum();
    void deleteAlbum();
    void search();
    void insertTrack();
    void deleteTrack();
    void moveTrack(int step);
    void replaceCharacters();
    void importCdText();
    void lookUpAlbum();
    void importFolder();
    void submitAlbum();
    void showCoverArt();
    void importPlaylist();
    void importCsv();
    void exportCsv();

private:
    void build();
    void commit();
    void showRecord();
    // The boxes and the table after the edit copy changed.
    void refreshEditCopy();
    void updateCommands();
    bool searchFrom(const QString& key, QProgressBar& progress);

    AlbumScreenServices services_;
    AlbumScreenModel model_;
    bool selectionMode_ = false;
    QStringList resultLines_;
    QString playlistFile_;
    QLineEdit* title_ = nullptr;
    QLineEdit* artist_ = nullptr;
    AlbumTrackTable* table_ = nullptr;
    QScrollBar* records_ = nullptr;
    QLabel* recordLabel_ = nullptr;
    QPushButton* extras_ = nullptr;
};

}  // namespace poremi
