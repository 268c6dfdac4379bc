#pragma once

#include <QCoro/QCoroTask>

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// The one way screens and view models ask the player to point at something on disk. Each
// request shows the caller's explanation (`message`) and confirm-button title (`prompt`)
// unchanged and answers the chosen location, or none when nothing was chosen. Main thread.
class FileSystemLocationPicking {
public:
    virtual ~FileSystemLocationPicking() = default;

    virtual QCoro::Task<std::optional<std::filesystem::path>> chooseDirectory(std::string message,
                                                                              std::string prompt) = 0;
    virtual QCoro::Task<std::optional<std::filesystem::path>> chooseFile(std::string message, std::string prompt) = 0;
    virtual QCoro::Task<std::optional<std::filesystem::path>> chooseFolderOrFile(std::string message,
                                                                                 std::string prompt) = 0;
};

// Answers every request with nothing chosen, for hosts that cannot show a dialog.
class InertFileSystemLocationPicker final : public FileSystemLocationPicking {
public:
    QCoro::Task<std::optional<std::filesystem::path>> chooseDirectory(std::string, std::string) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::filesystem::path>> chooseFile(std::string, std::string) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::filesystem::path>> chooseFolderOrFile(std::string, std::string) override {
        co_return std::nullopt;
    }
};

} // namespace oxa
