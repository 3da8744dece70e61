/*
 * Shows a release's front cover and lets the user use it. The constructor checks the id and starts
 * the CoverArtFetch; that fetch's finished signal lands in showFetched. showFetched fills the
 * status line and preview, and enables the apply and save buttons only when a picture came. Apply
 * hands the checked radio button's id, which is the label's index in the list given, to the
 * caller's callback with the picture, and closes the dialog on success. Save writes the fetched
 * bytes unchanged under a name built from the given file name. The destructor cuts the fetch off
 * from the dialog before cancelling it.
 */
#include "music/albumscreen/cover_art_dialog.h"

#include "base/format.h"
#include "base/save_file.h"
#include "base/user_interface.h"
#include "music/musicbrainz/musicbrainz_lookup.h"

#include <QtCore/QUuid>
#include <QtGui/QPixmap>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

constexpr int kPreviewSide = 240;

const QString kApply = QStringLiteral("背景に設定");
const QString kSave = QStringLiteral("ファイルに保存...");
const QString kClose = QStringLiteral("閉じる");

// A release id goes into the request's path, so only a MusicBrainz id (a UUID) is sent.
bool isReleaseId(const QString& id) { return !QUuid::fromString(id).isNull() && id.size() == 36; }

// Characters no file name may hold, replaced so that an album title can name the file; held to
// 80 characters, well inside the 255 bytes a name may take in UTF-8.
QString fileNameOf(QString title) {
    title.truncate(80);
    // Each forbidden character and each control character below 0x20 becomes one underscore, so
    // the length does not change; e.g. "AC/DC: Live?" becomes "AC_DC_ Live_".
    for (QChar& c : title)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
            c == u'|' || c.unicode() < 0x20)
            c = u'_';
    // Trimmed after the replacement, so a title of spaces only, or an empty one, falls back to
    // "cover".
    title = title.trimmed();
    return title.isEmpty() ? QStringLiteral("cover") : title;
}

}  // namespace

TfrmCoverArt::TfrmCoverArt(NetworkAccess& network, const QUrl& server, const QString& releaseId, const QString& fileName,
                           const QStringList& labels, Apply apply, QWidget* parent)
    : QDialog(parent), fetch_(new CoverArtFetch(network, server, this)), fileName_(fileNameOf(fileName)),
      apply_(std::move(apply)) {
    setObjectName(QStringLiteral("CoverArt"));
    setWindowTitle(QStringLiteral("ジャケット画像"));
    // build must run before the id check, since both branches write to status_ and the label does
    // not exist until build makes it.
    build(labels);
    connect(fetch_, &CoverArtFetch::finished, this, &TfrmCoverArt::showFetched);
    // An id that fails the check never reaches the network; refused_ then makes isFetched true at
    // once, and no fetched() signal follows for it.
    if (isReleaseId(releaseId)) {
        status_->setText(QStringLiteral("ジャケット画像を取得しています..."));
        fetch_->start(releaseId);
    } else {
        status_->setText(QStringLiteral("リリースIDが正しくありません"));
        refused_ = true;
    }
}

TfrmCoverArt::~TfrmCoverArt() {
    // The request in flight ends with the dialog, which no longer shows its answer.
    disconnect(fetch_, nullptr, this, nullptr);
    // Disconnected first, so anything cancel signals does not run showFetched on a dialog being
    // destroyed.
    fetch_->cancel();
}

void TfrmCoverArt::build(const QStringList& labels) {
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    preview_ = new QLabel;
    preview_->setFixedSize(kPreviewSide, kPreviewSide);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);

    auto* choices = new QGroupBox(QStringLiteral("背景にするラベル"));
    auto* choiceLayout = new QVBoxLayout(choices);
    labels_ = new QButtonGroup(this);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* choice = new QRadioButton(labels[i]);
        // The button id is the label's index in the list given, which applyToLabel passes to
        // apply_ as it is; only the first button is checked, so checkedId is 0 when there are
        // labels and -1 when there are none.
        labels_->addButton(choice, int(i));
        choiceLayout->addWidget(choice);
        choice->setChecked(i == 0);
    }
    if (labels.isEmpty()) choiceLayout->addWidget(new QLabel(QStringLiteral("背景にできるラベルがありません")));
    choiceLayout->addStretch();

    auto* buttons = new QDialogButtonBox;
    applyButton_ = buttons->addButton(kApply, QDialogButtonBox::AcceptRole);
    save_ = buttons->addButton(kSave, QDialogButtonBox::ActionRole);
    buttons->addButton(kClose, QDialogButtonBox::RejectRole);
    applyButton_->setDefault(true);
    // Both stay off until showFetched has a picture; the box's accepted signal is not connected,
    // so only applyToLabel closes the dialog with accept.
    applyButton_->setEnabled(false);
    save_->setEnabled(false);
    connect(applyButton_, &QPushButton::clicked, this, &TfrmCoverArt::applyToLabel);
    connect(save_, &QPushButton::clicked, this, &TfrmCoverArt::saveToFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(preview_, 0, Qt::AlignTop);
    body->addWidget(choices, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
}

// True for a refused id without any fetch, otherwise once the fetch reports it is finished, with a
// picture or not.
bool TfrmCoverArt::isFetched() const { return refused_ || fetch_->isFinished(); }

const QImage& TfrmCoverArt::picture() const { return fetch_->picture(); }

// Finds a dialog button by its exact caption (kApply, kSave, kClose) among the dialog's children,
// and returns nullptr when none matches.
QPushButton* TfrmCoverArt::button(const QString& caption) const {
    for (QPushButton* candidate : findChildren<QPushButton*>())
        if (candidate->text() == caption) return candidate;
    return nullptr;
}

QList<QRadioButton*> TfrmCoverArt::labelChoices() const {
    QList<QRadioButton*> choices;
    // The cast holds because build adds only QRadioButtons to the group.
    for (QAbstractButton* choice : labels_->buttons()) choices.append(static_cast<QRadioButton*>(choice));
    return choices;
}

void TfrmCoverArt::showFetched() {
    const QImage& picture = fetch_->picture();
    // A fetch without a picture shows the fetch's reason and leaves both buttons off.
    if (picture.isNull()) {
        status_->setText(fetch_->reason());
    } else {
        status_->setText(format(QStringLiteral("%d × %d ピクセル"), {picture.width(), picture.height()}));
        // Scaled to the inside of the frame, keeping proportions: with a 238×238 contents rect, a
        // 1000×800 picture shows as 238×190.
        preview_->setPixmap(QPixmap::fromImage(
            picture.scaled(preview_->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        // Apply also needs a checked label, so with no labels offered it stays off while Save
        // comes on.
        applyButton_->setEnabled(labels_->checkedId() >= 0);
        save_->setEnabled(true);
    }
    emit fetched();
}

void TfrmCoverArt::applyToLabel() {
    // Checked again here because applyToLabel is public and may be called while the button is
    // still disabled.
    if (picture().isNull() || labels_->checkedId() < 0 || !apply_) return;
    // A false from the callback leaves the dialog open with the same choices, so the user can pick
    // another label or close.
    if (apply_(labels_->checkedId(), picture())) accept();
}

void TfrmCoverArt::saveToFile() {
    // These are the bytes as downloaded, not the decoded QImage, so the file holds exactly what
    // the server sent.
    const QByteArray& bytes = fetch_->bytes();
    if (bytes.isEmpty()) return;
    // Any format other than "png" is offered as JPEG.
    const bool png = fetch_->format() == "png";
    FileQuestion question;
    question.kind = FileQuestion::Kind::Save;
    question.title = QStringLiteral("ジャケット画像の保存");
    question.filter = png ? QStringLiteral("PNG イメージファイル (*.png)|*.png") : QStringLiteral("JPEG イメージファイル (*.jpg)|*.jpg");
    question.defaultExtension = png ? QStringLiteral("png") : QStringLiteral("jpg");
    question.fileName = fileName_ + u'.' + question.defaultExtension;
    question.overwritePrompt = true;
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    // A cancelled question or an empty name writes nothing.
    if (!answer || answer->fileName.isEmpty()) return;
    SaveFile file(answer->fileName);
    // The steps must succeed in order: open, a write of every byte, then commit; a short write or
    // a failed commit gives the message below.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) userInterface().showMessage(format(QStringLiteral("「%s」を作成できません"), {answer->fileName}));
}

}  // namespace poremi
