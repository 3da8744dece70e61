#pragma once
// The distortion preset file (".cdd"): a compound file whose name list
// "CoonsDistortionData\NameList" names one stream per preset, each holding a distortion's
// "Data" layout. Preset n is the n-th stream of the list.

#include "render/distortion/coons_distortion.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace poremi {

class TCDDFile {
public:
    // Reads the presets of the file. A file that cannot be opened offers no presets; a preset
    // whose data is broken keeps its place but cannot be loaded.
    void open(const QString& fileName);
    int count() const { return int(presets_.size()); }
    // Points, flags and identifier of preset index; EDistortionData for a broken preset or an
    // index outside the file.
    void loadPreset(int index, TCoonsDistortion& distortion) const;
    // The first preset with the distortion's identifier; −1 for the identity or no match.
    int findPreset(const TCoonsDistortion& distortion) const;

    // Writes a preset file, replacing fileName only once it is complete.
    static void write(const QString& fileName, const std::vector<TCoonsDistortion>& presets);

private:
    std::vector<std::optional<TCoonsDistortion>> presets_;
};

}  // namespace poremi
