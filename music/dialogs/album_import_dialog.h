#pragma once
// "CSVファイルからのインポート": a file read whole, one of its lines split into fields as a
// preview, the five album items each mapped onto a field, and the albums appended to the
// database on OK.

#include "music/album_csv.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace poremi {

class TAlbums;

class TfrmAlbumImportCSV : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlbumImportCSV(TAlbums& albums, QWidget* parent = nullptr);

    const AlbumCsvMapping& mapping() const { return mapping_; }
    // Asks for the file and reads it; done once by itself when the dialog is first shown.
    void browse();
    // Appends the albums in the progress window, then closes whatever the outcome.
    void accept() override;
    int albumsAdded() const { return albumsAdded_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void readFile(const QString& fileName);
    void mapSelected();
    void unmapSelected();
    void refresh();

    TAlbums& albums_;
    QStringList lines_;
    AlbumCsvMapping mapping_;
    bool browsed_ = false;
    int albumsAdded_ = 0;
    QLineEdit* fileName_ = nullptr;
    QListWidget* fields_ = nullptr;
    QListWidget* items_ = nullptr;
    QPushButton* map_ = nullptr;
    QPushButton* unmap_ = nullptr;
    QScrollBar* line_ = nullptr;
    QLabel* lineLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace poremi
