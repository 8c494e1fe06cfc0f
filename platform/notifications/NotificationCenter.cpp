/*
 * Stores channels in registration order and notifications by id; using a known id again replaces
 * the whole entry.
 */
#include "platform/notifications/NotificationCenter.h"

#include <algorithm>

namespace Engine {

void LocalNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.Id == channel.Id; });
    // Assigning in place keeps the channel's position in the list.
    if (same != channels_.end()) *same = channel;
    else channels_.push_back(channel);
}

void LocalNotificationCenter::SendNotification(const PlatformNotification& notification, int id,
                                               const std::string& channelId) {
    scheduled_[id] = ScheduledNotification{id, channelId, notification};
}

}  // namespace Engine
