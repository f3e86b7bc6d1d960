#pragma once

namespace engine {

/// The SDL audio subsystem with the mixer opened on it. A machine without a usable device still plays
/// along: the first failure is logged in one line and SDL's dummy driver is tried; if even that fails,
/// the device stays silent and every call on it does nothing.
class AudioDevice {
public:
    static constexpr int DEFAULT_CHANNELS = 16;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsSilent() const { return !mOpen; }
    /// Grows the mixer to at least count channels; it never shrinks, so playing channels go on.
    void EnsureChannels(int count);
    /// Bytes per second of decoded audio in the mixer's format; 0 when silent.
    int BytesPerSecond() const { return mBytesPerSecond; }

private:
    bool Open();

    bool mOpen = false;
    int mChannels = 0;
    int mBytesPerSecond = 0;
};

}  // namespace engine
