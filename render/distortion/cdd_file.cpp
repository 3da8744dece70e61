/*
 * Holds the Coons distortion presets of a storage file. open reads every stream of the name list
 * into memory and only then parses them. A missing or unreadable stream keeps an empty slot, so
 * indexes match list positions. loadPreset copies a preset into a distortion but keeps its
 * rectangles; findPreset matches by identifier. write builds a new storage with one stream per
 * preset.
 */
#include "render/distortion/cdd_file.h"

#include "document/container/doc_name_list.h"
#include "document/container/storage_mode.h"

namespace poremi {
namespace {

const QString kNameList = QStringLiteral("CoonsDistortionData\\NameList");

}  // namespace


void TCDDFile::open(const QString& fileName) {
    // Earlier presets are dropped first, so a failed open leaves none.
    presets_.clear();
    std::vector<QByteArray> streams;
    try {
        TFileStorage root(fileName, fmOpenRead | fmShareDenyWrite);
        TDocStreamList list(root, kNameList);
        for (int i = 0; i < list.count(); ++i) {
            if (!list.itemExists(i)) {
                // An absent item still takes a slot so that later indexes stay aligned with the
                // list.
                streams.emplace_back();
                continue;
            }
            streams.push_back(list.openItem(i, fmOpenRead | fmShareExclusive)->readRest());
        }
    } catch (const Exception&) {
        // Any storage error leaves the preset list empty, so count() is 0.
        return;   // no presets to offer
    }
    for (const QByteArray& data : streams) {
        std::optional<TCoonsDistortion> preset(std::in_place);
        try {
            preset->readData(data);
        } catch (const EDistortionData&) {
            // An unreadable preset stays as an empty slot; loadPreset rejects it and findPreset
            // skips it.
            preset.reset();
        }
        presets_.push_back(std::move(preset));
    }
}

void TCDDFile::loadPreset(int index, TCoonsDistortion& distortion) const {
    if (index < 0 || index >= count() || !presets_[std::size_t(index)])
        throw EDistortionData(QStringLiteral("変形パターン %1 を読み込めません。").arg(index));
    const TCoonsDistortion& preset = *presets_[std::size_t(index)];
    // Saved and restored around assign, so the result keeps the caller's rectangles whatever the
    // preset holds.
    const TRect source = distortion.source(), destination = distortion.destination();
    distortion.assign(preset);
    distortion.setSource(source);
    distortion.setDestination(destination);
}

int TCDDFile::findPreset(const TCoonsDistortion& distortion) const {
    // An identity distortion never matches, even when a preset has the same identifier.
    if (distortion.isIdentity()) return -1;
    for (int i = 0; i < count(); ++i)
        if (presets_[std::size_t(i)] && presets_[std::size_t(i)]->identifier() == distortion.identifier()) return i;
    return -1;
}

void TCDDFile::write(const QString& fileName, const std::vector<TCoonsDistortion>& presets) {
    TTemporaryStorage root;
    {
        TDocStreamList list(root, kNameList);
        for (const TCoonsDistortion& preset : presets) {
            const int index = list.addItem();
            list.openItem(index, fmCreate)->writeBytes(preset.writeData());
        }
    }
    root.commit();
    root.saveTo(fileName);
}

}  // namespace poremi
