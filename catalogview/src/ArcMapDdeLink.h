// One client conversation with the GIS host and its answer buffer.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dde/Conversation.h"
#include "framework/Types.h"

namespace CatalogView {

class ArcMapDdeLink {
public:
    static constexpr size_t kAnswerSize = 256;

    struct Options {
        std::string service = "ArcMap";
        std::string topic = "System";
        DWORD timeoutMs = 10000;
        // +1 when a request starts waiting for the host, -1 when it is over:
        // the window layer shows the busy cursor meanwhile.
        std::function<void(int change)> busy;
    };

    explicit ArcMapDdeLink(Options options);
    ArcMapDdeLink(const ArcMapDdeLink&) = delete;
    ArcMapDdeLink& operator=(const ArcMapDdeLink&) = delete;

    // Ends the current conversation, then connects anew.
    void Initialize();
    // Requests the item as text; the answer buffer takes at most 255 bytes of
    // the answer and a NUL, and stays as it was when the request fails.
    char* Execute(const char* item);
    void End();
    bool IsConnected() const { return m_conversation && m_conversation->IsConnected(); }

private:
    Options m_options;
    std::unique_ptr<dde::Conversation> m_conversation;
    char m_answer[kAnswerSize] = {};
};

}  // namespace CatalogView
