#pragma once
// The thumbnails of a list of templates, labelled with their file names: each label's preview
// fitted into a square, a blank square for a whole file.

#include <QtWidgets/QListWidget>

namespace poremi {

class TTemplateList;

class TfrmTemplateBrowser final : public QListWidget {
    Q_OBJECT
public:
    explicit TfrmTemplateBrowser(int thumbnailSize, QWidget* parent = nullptr);

    int thumbnailSize() const { return size_; }
    // Shows the templates again at the new size.
    void setThumbnailSize(int size);
    void showTemplates(const TTemplateList& templates);
    // The row chosen, -1 when none.
    int chosen() const;

private:
    int size_;
    const TTemplateList* shown_ = nullptr;
};

}  // namespace poremi
