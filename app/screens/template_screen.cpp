/*
 * Runs the template step. loaded() takes the current label's face type as the section, and
 * reload() opens the collection index and fills the genre combo. chooseGenre then scans that
 * genre's folder for templates that fit the label's face. A thumbnail click calls chooseTemplate,
 * which lays the template onto the label on the editing site. Next stays disabled from each new
 * list until a template has been laid. A missing collection shows a warning with a reload button
 * instead of the thumbnails, and a collection with no genre for the face shows a message.
 */
#include "app/screens/template_screen.h"

#include "app/screens/face_site.h"
#include "app/screens/free_screen_ribbon.h"
#include "app/screens/label_view.h"
#include "app/screens/step_screen_parts.h"
#include "app/screens/template_browser.h"
#include "base/error.h"
#include "base/native_path.h"
#include "base/user_interface.h"
#include "core/app_frame.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/label_data.h"
#include "document/model/owned_object_list.h"
#include "edit/draw_site.h"
#include "paper/paper_info.h"
#include "templates/caption_binding.h"
#include "templates/template_placement.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace poremi {
namespace {

// Remembered until the application exits.
int lastStepGenre = 0;

}  // namespace

QString missingTemplateCollectionText() {
    TAppFrame* frame = TAppFrame::instance();
    const QString name = QStringLiteral("テンプレート集（Template.dat）");
    // Without an application frame, the text is just the collection's name followed by a not-found
    // phrase.
    return frame ? frame->missingDataMessage(QStringLiteral("Data\\Template\\*"), name) : name + QStringLiteral("が見つかりません");
}

TfrmQelTemplate::TfrmQelTemplate(EditorContext& editor, QWidget* parent) : LabelStepScreen(editor, parent) {
    setObjectName(QStringLiteral("frmQelTemplate"));

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(&view(), 1);
    middle->addWidget(makeChooser(), 1);

    const StepNavigation navigation = makeStepNavigation(*this, QStringLiteral("ラベルに使うテンプレートを選んでください。"),
                                                         QStringLiteral("actQelMenu"), QStringLiteral("actQelEditInput"));
    next_ = navigation.next;
    // Next stays off until chooseTemplate has laid a template.
    next_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(makeStepRibbon(*this, {QStringLiteral("メニュー"), QStringLiteral("テンプレート")}));
    layout->addLayout(middle, 1);
    layout->addWidget(navigation.bar);
}

TfrmQelTemplate::~TfrmQelTemplate() = default;

QWidget* TfrmQelTemplate::makeChooser() {
    auto* group = new QGroupBox(QStringLiteral("テンプレート"));
    group->setObjectName(QStringLiteral("TemplatePanel"));
    auto* layout = new QVBoxLayout(group);
    genres_ = new QComboBox;
    genres_->setObjectName(QStringLiteral("GenreBox"));
    connect(genres_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // loading_ mutes this handler while reload refills the combo, which emits index changes of
        // its own.
        if (!loading_ && index >= 0) chooseGenre(index);
    });
    layout->addWidget(genres_);

    warning_ = new QFrame;
    warning_->setObjectName(QStringLiteral("MissingCollection"));
    auto* warningLayout = new QVBoxLayout(warning_);
    auto* warningText = new QLabel(missingTemplateCollectionText());
    warningText->setWordWrap(true);
    warningLayout->addWidget(warningText);
    auto* reloadButton = new QPushButton(QStringLiteral("再読み込み"));
    reloadButton->setObjectName(QStringLiteral("ReloadButton"));
    connect(reloadButton, &QPushButton::clicked, this, [this] { reload(); });
    warningLayout->addWidget(reloadButton, 0, Qt::AlignLeft);
    warningLayout->addStretch(1);
    warning_->hide();
    layout->addWidget(warning_);

    noTemplates_ = new QLabel(QStringLiteral("このラベルに対応しているテンプレートはありません"));
    noTemplates_->setObjectName(QStringLiteral("NoTemplates"));
    noTemplates_->hide();
    layout->addWidget(noTemplates_);

    thumbnails_ = new TfrmTemplateBrowser(kThumbnailSize);
    connect(thumbnails_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseTemplate(thumbnails_->row(item)); });
    layout->addWidget(thumbnails_, 1);

    fieldCount_ = new QLabel;
    fieldCount_->setObjectName(QStringLiteral("FieldCount"));
    layout->addWidget(fieldCount_);
    return group;
}

void TfrmQelTemplate::loaded() {
    // Without paper the section is empty.
    section_ = copy().data().paper() ? faceTypeName(*copy().data().paper(), copy().currentLabel()) : QString();
    reload();
}

void TfrmQelTemplate::reload() {
    TAppFrame* frame = TAppFrame::instance();
    const QString index = frame ? frame->locateDataFolder(kTemplateIndexPath, QString()) : QString();
    group_.open(index.isEmpty() ? QString() : toNativePath(index));
    group_.setSection(section_);
    const QStringList names = group_.genres(section_);
    warning_->setVisible(group_.notFound());
    // The warning and the thumbnails show alternately, depending on whether the index was found.
    thumbnails_->setVisible(!group_.notFound());
    noTemplates_->setVisible(!group_.notFound() && names.isEmpty());
    loading_ = true;
    genres_->clear();
    genres_->addItems(names);
    genres_->setVisible(names.size() >= 2);
    genres_->setEnabled(!names.isEmpty());
    const int genre = lastStepGenre >= 0 && lastStepGenre < names.size() ? lastStepGenre : 0;
    // An empty combo gets index -1. Otherwise it takes the remembered genre if that is in range;
    // example: remembered 4 with 2 genres gives 0.
    genres_->setCurrentIndex(names.isEmpty() ? -1 : genre);
    loading_ = false;
    if (names.isEmpty()) {
        templates_.clear();
        fillThumbnails();
    } else {
        // Called directly because the combo's own signal was muted by loading_.
        chooseGenre(genre);
    }
}

void TfrmQelTemplate::chooseGenre(int index) {
    lastStepGenre = index;
    const TPaperInfo* paper = copy().data().paper();
    if (paper)
        templates_.scan(group_.folder(section_, index), templateFaceOf(*paper, copy().currentLabel()));
    else
        templates_.clear();
    fillThumbnails();
}

void TfrmQelTemplate::fillThumbnails() {
    thumbnails_->showTemplates(templates_);
    // A fresh list means nothing is laid yet, so Next and the count are reset.
    next_->setEnabled(false);
    fieldCount_->clear();
}

void TfrmQelTemplate::chooseTemplate(int index) {
    // Clicks on rows outside the list are ignored.
    if (index < 0 || index >= templates_.count()) return;
    thumbnails_->setCurrentRow(index);
    const int face = copy().currentLabel();
    // The paper's own designs of the face come back, the label's objects go.
    copy().data().deleteLabel(face);
    // If loading then fails, the message is shown, the label stays cleared and Next is left as it
    // was.
    loadFaceOntoSite(copy().data(), site());
    OwnedObjectList objects;
    TRect source;
    try {
        source = loadTemplateObjects(templates_.items(index), objects);
    } catch (const Exception& error) {
        userInterface().showMessage(error.message());
        return;
    }
    const TRect target = view().face().outerRect();
    // The template's objects, measured in their own source rectangle, are fitted into the label's
    // outer rectangle.
    fitObjectsToRect(objects.list(), source, target);
    for (TDrawObject* object : objects.items()) {
        if (auto* background = dynamic_cast<IDOFaceBackground*>(object)) {
            // Backgrounds are then set to the full target size rather than the fitted size.
            background->setWidth(rectWidth(target));
            background->setHeight(rectHeight(target));
        }
    }
    // The count is taken while the objects are still in the local list, before they are handed to
    // the site.
    fieldCount_->setText(wizardFieldCountText(CountWizardFields(objects.list())));
    // Back to front, each owned by the site and brought to the front of its layer as it comes.
    while (objects.count() > 0) {
        std::unique_ptr<TDrawObject> object = objects.takeFirst();
        site().insertComponent(object.get());
        // The site gets the raw object first; the unique_ptr releases it only for addDrawObject,
        // which takes it over.
        site().addDrawObject(*object.release());
    }
    site().setModified(true);
    site().invalidateObjects();
    // Only a template that was laid successfully enables Next.
    next_->setEnabled(true);
}

}  // namespace poremi
