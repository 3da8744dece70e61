#pragma once
// "CSVファイルへのエクスポート": the columns with their order and inclusion, the header and album
// lines, one album or all, the target file, and a preview of one album's lines as written.

#include "music/album_csv.h"

#include <QtWidgets/QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace poremi {

class TAlbums;

// What the export dialog remembers from one opening to the next while the program runs.
struct AlbumCsvExportChoices {
    std::array<bool, kAlbumCsvItemCount> included{true, true, true, true, true};
    bool headerLine = true;
    bool albumLine = true;
    bool allAlbums = false;
    QString fileName;
    AlbumCsvEncoding encoding = AlbumCsvEncoding::Cp932;
};

class TfrmAlbumExportCSV : public QDialog {
    Q_OBJECT
public:
    // currentRecord is the album shown when not every album is written.
    TfrmAlbumExportCSV(const TAlbums& albums, int currentRecord, AlbumCsvExportChoices& choices,
                       QWidget* parent = nullptr);

    AlbumCsvLayout layout() const;
    QString previewText() const;
    // Writes the file in the progress window, then closes whatever the outcome.
    void accept() override;

private:
    void build();
    void moveColumn(int step);
    void browse();
    void remember();
    void refresh();
    int previewRecord() const;

    const TAlbums& albums_;
    int currentRecord_;
    AlbumCsvExportChoices& choices_;
    QListWidget* columns_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QCheckBox* headerLine_ = nullptr;
    QCheckBox* albumLine_ = nullptr;
    QCheckBox* allAlbums_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QScrollBar* record_ = nullptr;
    QLabel* recordLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace poremi
