/*
 * Answers the program's user-interface questions with widgets parented to the active window: a
 * colour dialog, the message form, and a file dialog for opening, saving or choosing a folder.
 * Colours travel as 32-bit values, converted to and from QColor through the pixel-layout helpers.
 * Filters arrive as one filter string and are turned into Qt's name filter list. Filter indexes
 * are 1-based, and an answer of 0 means the chosen entry was not found.
 */
#include "app/module/widget_user_interface.h"

#include "app/module/file_filter.h"
#include "app/module/message_form.h"
#include "render/raster/pixel_layout.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>

namespace poremi {

namespace {

QColor qColorOf(std::uint32_t color) { return QColor(qRgbFromColorRef(color)); }

std::uint32_t colorOf(const QColor& color) { return colorRefFromQRgb(color.rgb()); }

}  // namespace

std::optional<ColorAnswer> WidgetUserInterface::askColor(const ColorQuestion& question) {
    // The custom colours are the dialog class's own; they are set from the question each time.
    for (std::size_t k = 0; k < question.customColors.size(); ++k)
        QColorDialog::setCustomColor(int(k), qColorOf(question.customColors[k]));
    QColorDialog dialog(qColorOf(question.color), QApplication::activeWindow());
    dialog.setWindowTitle(question.title);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ColorAnswer answer{colorOf(dialog.selectedColor()), {}};
    // The slots are read back after the dialog closes, so colours the user added are returned with
    // the choice.
    for (std::size_t k = 0; k < answer.customColors.size(); ++k)
        answer.customColors[k] = colorOf(QColorDialog::customColor(int(k)));
    return answer;
}

int WidgetUserInterface::messageBox(const QString& caption, const QString& text, const QList<MessageButton>& buttons,
                                    int defaultIndex, int cancelIndex) {
    QWidget* parent = QApplication::activeWindow();
    // The parent is raised and activated first so that the form shows in front of it.
    if (parent) {
        parent->raise();
        parent->activateWindow();
    }
    MessageForm form(caption, text, buttons, defaultIndex, cancelIndex, parent);
    // The form's exec() result is returned as it is; MessageForm decides which button index it
    // stands for.
    return form.exec();
}

std::optional<FileAnswer> WidgetUserInterface::askFileName(const FileQuestion& question) {
    QFileDialog dialog(QApplication::activeWindow(), question.title);
    // The same dialog everywhere, also where the desktop offers none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A relative name is joined onto the folder: "a.png" with the folder "/tmp" starts at
    // "/tmp/a.png". An empty or absolute name is used unchanged.
    const QString start = question.fileName.isEmpty() || QFileInfo(question.fileName).isAbsolute()
                              ? question.fileName
                              : QDir(question.folder).filePath(question.fileName);
    if (question.kind == FileQuestion::Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (!start.isEmpty()) dialog.setDirectory(start);
    } else {
        const QStringList filters = qtNameFilters(question.filter);
        dialog.setNameFilters(filters);
        // An index of 0 or one past the list leaves Qt's default filter selected.
        if (question.filterIndex >= 1 && question.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[question.filterIndex - 1]);
        if (question.kind == FileQuestion::Kind::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            if (!question.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
            const QString chosenExtension = filterExtension(question.filter, question.filterIndex);
            // The extension of the selected entry wins; the question's default extension is used
            // when that entry has none.
            dialog.setDefaultSuffix(chosenExtension.isEmpty() ? question.defaultExtension : chosenExtension);
            // A name typed under another entry gets that entry's extension.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& selected) {
                // indexOf gives -1 for an unknown entry, so the lookup then asks for index 0.
                const QString extension = filterExtension(question.filter, int(filters.indexOf(selected)) + 1);
                dialog.setDefaultSuffix(extension.isEmpty() ? question.defaultExtension : extension);
            });
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (!question.folder.isEmpty()) dialog.setDirectory(question.folder);
        if (!start.isEmpty()) dialog.selectFile(start);
    }
    // A cancelled dialog and an empty selection both give no answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The filter list is rebuilt to map the chosen entry back to its 1-based index, giving 0 when
    // it is not found.
    return FileAnswer{dialog.selectedFiles().constFirst(),
                      int(qtNameFilters(question.filter).indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace poremi
