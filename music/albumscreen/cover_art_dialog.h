#pragma once
// "ジャケット画像": the front cover of an album's release, fetched while the dialog lives (the
// request ends with it), shown with its size, and then made the background of one of the labels
// the caller offers, or saved to a file byte for byte as it came.

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>
#include <functional>

class QButtonGroup;
class QImage;
class QLabel;
class QPushButton;
class QRadioButton;

namespace poremi {

class CoverArtFetch;
class NetworkAccess;

class TfrmCoverArt : public QDialog {
    Q_OBJECT
public:
    // Makes the picture the background of the offered label of that index; false when it could
    // not (the reason already told).
    using Apply = std::function<bool(int label, const QImage& picture)>;

    // The fetch starts at once; an id that is not a MusicBrainz id is refused without asking.
    // fileName is the name offered when saving, without extension.
    TfrmCoverArt(NetworkAccess& network, const QUrl& server, const QString& releaseId, const QString& fileName,
                 const QStringList& labels, Apply apply, QWidget* parent = nullptr);
    ~TfrmCoverArt() override;

    bool isFetched() const;
    const QImage& picture() const;
    QLabel* status() const { return status_; }
    QPushButton* button(const QString& caption) const;
    QList<QRadioButton*> labelChoices() const;

    // "背景に設定": the picture onto the chosen label; the dialog closes when it was applied.
    void applyToLabel();
    // "ファイルに保存...".
    void saveToFile();

signals:
    // The fetch ended: with a picture, failed or cancelled.
    void fetched();

private:
    void build(const QStringList& labels);
    void showFetched();

    CoverArtFetch* fetch_;
    bool refused_ = false;
    QString fileName_;
    Apply apply_;
    QLabel* status_ = nullptr;
    QLabel* preview_ = nullptr;
    QButtonGroup* labels_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace poremi
