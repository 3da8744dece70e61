#pragma once
// A picture choice for tests: answers from a script of files (read through the picture loader)
// and records which chooser was asked for.

#include "base/user_interface.h"
#include "imagelib/choosers/picture_choice.h"

#include <QtCore/QStringList>

namespace poremi::test {

class ScriptedPictureChoice : public PictureChoice {
public:
    // The next chooser takes this file (as the kind given, for the choice by source kind); with
    // nothing queued it is cancelled.
    void answerFile(const QString& file, PictureSourceKind kind = PictureSourceKind::File) { answers_.append({file, kind}); }

    // One entry per chooser asked for: "kind 0", "kind 1", "kind 2", "user", "background",
    // "file", "frame", "mark " and the current mark's ImageID.
    QStringList asked;
    // What the pages embedded in dialogs read from.
    PictureSources pictureSources;

    bool chooseBySourceKind(PictureSourceKind& kind, TPictureEx& picture, QWidget*) override {
        asked << QStringLiteral("kind %1").arg(int(kind));
        if (answers_.isEmpty()) return false;
        const Answer answer = answers_.takeFirst();
        if (!take(answer, picture)) return false;
        kind = answer.kind;
        return true;
    }
    bool chooseUserImage(TPictureEx& picture, QWidget*) override { return next(QStringLiteral("user"), picture); }
    bool chooseBackground(TPictureEx& picture, QWidget*) override { return next(QStringLiteral("background"), picture); }
    bool choosePictureFile(TPictureEx& picture, QWidget*) override { return next(QStringLiteral("file"), picture); }
    bool chooseMark(TPictureEx& picture, const QString& currentImageId, QWidget*) override {
        return next(QStringLiteral("mark %1").arg(currentImageId), picture);
    }
    std::optional<QString> chooseFrame(bool, QWidget*) override {
        asked << QStringLiteral("frame");
        if (answers_.isEmpty()) return std::nullopt;
        return answers_.takeFirst().file;
    }
    const PictureSources& sources() const override { return pictureSources; }

private:
    struct Answer {
        QString file;
        PictureSourceKind kind;
    };
    bool next(const QString& chooser, TPictureEx& picture) {
        asked << chooser;
        return !answers_.isEmpty() && take(answers_.takeFirst(), picture);
    }
    // As the chooser does: a file that does not load is reported and nothing is taken.
    bool take(const Answer& answer, TPictureEx& picture) {
        try {
            pictureSources.loader.load(answer.file, picture);
            return true;
        } catch (const Exception& error) {
            userInterface().showMessage(error.message());
            return false;
        }
    }

    QList<Answer> answers_;
};

}  // namespace poremi::test
