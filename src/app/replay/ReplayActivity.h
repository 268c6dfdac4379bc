#pragma once

#ifndef Q_MOC_RUN
#include "app/replay/ReplayPlaybackController.h"
#include "application/command/AppState.h"
#include "support/Uuid.h"
#endif

#include <QObject>

#include <optional>
#include <string>

namespace oxa {

// The open hand replay: its timeline, the playback stepping through it and where it came from.
// `changed` forwards every change of the playback. Main thread only.
class ReplayActivity final : public QObject {
    Q_OBJECT

public:
    struct Origin {
        std::optional<int64_t> decisionPointIndex;
        std::optional<std::string> sourceLeakID;
        std::optional<std::string> sourceLeakName;
        std::optional<std::string> originSessionID;
    };

    // A new id; the playback starts at the timeline's step for the decision point.
    ReplayActivity(ReplayTimeline timeline, Origin origin, QObject* parent = nullptr);

    const Uuid& id() const { return id_; }
    const ReplayTimeline& timeline() const { return playback_->timeline(); }
    ReplayPlaybackController& playback() const { return *playback_; }
    const Origin& origin() const { return origin_; }

    // The replay as the app state reports it.
    ReplayActivityState activityState() const;

Q_SIGNALS:
    void changed();

private:
    Uuid id_;
    ReplayPlaybackController* playback_;
    Origin origin_;
};

} // namespace oxa
