// Writes the game's sound clips, synthesised from code, as WAV files:
//   synth --out <folder>
// Clips go to <folder>/Sounds/, with manifest.txt listing them (the build's
// record that the set is complete). Output is the same on every run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/synth/Clip.h"
#include "tools/synth/Wav.h"

namespace {

int Usage() {
    std::cerr << "usage: synth --out <folder>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else
            return Usage();
    }
    if (outDir.empty()) return Usage();

    const std::filesystem::path sounds = std::filesystem::path(outDir) / "Sounds";
    std::error_code ec;
    std::filesystem::create_directories(sounds, ec);
    if (ec) {
        std::cerr << "synth: cannot create " << sounds << ": " << ec.message() << "\n";
        return 1;
    }
    std::string manifest;
    for (const auto& clips : {synth::Effects(), synth::Songs()}) {
        for (const synth::Clip& clip : clips) {
            const std::string path = (sounds / clip.name).string();
            if (!synth::WriteWav(path, clip.samples)) {
                std::cerr << "synth: cannot write " << path << "\n";
                return 1;
            }
            manifest += clip.name + "\n";
        }
    }
    std::ofstream list(sounds / "manifest.txt", std::ios::trunc);
    list << manifest;
    if (!list) {
        std::cerr << "synth: cannot write the manifest\n";
        return 1;
    }
    return 0;
}
