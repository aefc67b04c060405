/*
 * Connects sound clips and the two audio components to the asset and template readers, by
 * registering a clip reader and a setter for each template property.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <stdexcept>

namespace engine {

void AudioComponents::Register() {
    AssetLoader::RegisterReader<AudioClip>(AudioClipReader::Read);
    using Json = ComponentRegistry::Json;
    ComponentRegistry::Register<AudioSource>(
        "AudioSource",
        {
            {"clip",
             [](AudioSource& s, const Json& v) {
                 // The clip is loaded while the template is being read, which relies on the reader
                 // registered above. An address that yields no clip is turned into an exception,
                 // so the source is never given a null clip here.
                 std::string address = ComponentRegistry::ToString(v);
                 AudioClip* clip = AssetLoader::LoadNow<AudioClip>(address);
                 if (!clip) throw std::invalid_argument("no sound clip at " + address);
                 s.SetClip(clip);
             }},
            {"volume", [](AudioSource& s, const Json& v) { s.SetVolume(ComponentRegistry::ToFloat(v)); }},
            {"loop", [](AudioSource& s, const Json& v) { s.SetLoop(ComponentRegistry::ToBool(v)); }},
        });
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

} // namespace engine
