#pragma once
// The small dialogs of the album screen: "アルバムの追加", "アルバムの削除", the keyword search
// "キーワードの検索" and the choice of the label's lines "アルバム情報の選択". Their choices are
// remembered in the screens' memory as soon as they are made.

#include "music/album_info.h"
#include "music/albumscreen/album_screen_model.h"

#include <QtWidgets/QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace poremi {

class TfrmAddAlbum : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAddAlbum(AlbumScreenMemory& memory, QWidget* parent = nullptr);
    QButtonGroup* positions() const { return positions_; }
    QCheckBox* copy() const { return copy_; }

private:
    QButtonGroup* positions_;
    QCheckBox* copy_;
};

class TfrmDeleteAlbum : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDeleteAlbum(QWidget* parent = nullptr);
    bool allAlbums() const;
    QRadioButton* allButton() const { return all_; }
    // Deleting every album is asked once more; No keeps the dialog open.
    void accept() override;

private:
    QRadioButton* current_;
    QRadioButton* all_;
};

class TfrmSearchAlbum : public QDialog {
    Q_OBJECT
public:
    // Finds the key from the screen's record on; true when found (the screen then shows it).
    using Search = std::function<bool(const QString& key, QProgressBar& progress)>;
    TfrmSearchAlbum(AlbumScreenMemory& memory, const QStringList& history, Search search, QWidget* parent = nullptr);

    QComboBox* text() const { return text_; }
    QRadioButton* strictButton() const { return strict_; }
    QPushButton* searchButton() const { return search_; }
    // "検索": the history told, the key searched; OK when found, else the user is told.
    void runSearch();
    std::function<void(const QString& text)> addHistory;

private:
    AlbumScreenMemory& memory_;
    Search searchFn_;
    QComboBox* text_;
    QRadioButton* vague_;
    QRadioButton* strict_;
    QPushButton* search_;
    QProgressBar* progress_;
};

class TfrmSelectAlbumInfo : public QDialog {
    Q_OBJECT
public:
    TfrmSelectAlbumInfo(const TAlbumInfo& album, AlbumScreenMemory& memory, QWidget* parent = nullptr);
    // The album's lines with the chosen items, order and separator.
    QStringList lines() const;
    QList<QCheckBox*> items() const { return items_; }
    QButtonGroup* orders() const { return orders_; }
    QComboBox* separator() const { return separator_; }
    QPlainTextEdit* preview() const { return preview_; }

private:
    void remember();

    TAlbumInfo album_;
    AlbumScreenMemory& memory_;
    QList<QCheckBox*> items_;
    QButtonGroup* orders_;
    QComboBox* separator_;
    QPlainTextEdit* preview_;
};

// The separator a text of the separator box stands for: "スペース" one blank, "タブ" a TAB.
QString albumLineSeparator(const QString& text);

}  // namespace poremi
