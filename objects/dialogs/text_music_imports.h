#pragma once
// The music imports of the text dialog's group "取込み・一括編集": a folder of audio files, the
// CD-TEXT of a disc, an album of the album database and the CD database. Their screens lie above
// the object dialogs, so the application provides them.

#include <QtCore/QStringList>
#include <optional>

class QWidget;

namespace poremi {

class TextMusicImports {
public:
    enum class Source { Folder, CdText, Album, Cddb };

    virtual ~TextMusicImports() = default;
    // The text's new lines; none when nothing was imported (cancelled, failed and told, or empty).
    virtual std::optional<QStringList> importLines(Source source, QWidget* parent) = 0;
};

}  // namespace poremi
