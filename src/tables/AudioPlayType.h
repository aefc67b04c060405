#pragma once

// How a sound of the audio configuration table plays (AudioConfigRow::audioType).
// The audio manager plays BGM, SingleAudio and MulitAudio, and nothing for Voice.
enum class AudioPlayType : int {
    BGM = 0, // background music
    SingleAudio = 1, // effect on the one single-effect channel
    Voice = 2,
    MulitAudio = 3, // effect on a free channel of the effect pool
};
