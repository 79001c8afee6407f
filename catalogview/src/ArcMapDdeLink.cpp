/*
 * Holds one DDE conversation and copies its text answers into a buffer owned by the link. The
 * pointer Execute returns is that buffer, so the next successful request overwrites it and a
 * caller who needs the text longer must copy it.
 */
#include "ArcMapDdeLink.h"

#include <algorithm>
#include <cstring>

namespace CatalogView {

ArcMapDdeLink::ArcMapDdeLink(Options options) : m_options(std::move(options)) {}

void ArcMapDdeLink::Initialize()
{
    End();
    m_conversation = dde::Conversation::Connect(m_options.service, m_options.topic, m_options.timeoutMs);
}

char* ArcMapDdeLink::Execute(const char* item)
{
    if (!item || !IsConnected())
        return m_answer;
    if (m_options.busy)
        m_options.busy(+1);
    std::optional<std::string> answer = m_conversation->Request(item, dde::CF_TEXT_FORMAT, m_options.timeoutMs);
    if (m_options.busy)
        m_options.busy(-1);
    if (answer) {
        // One byte is kept for the NUL: a 300-byte answer is cut to 255 bytes, and an empty answer
        // leaves an empty string.
        const size_t n = std::min(answer->size(), kAnswerSize - 1);
        std::memcpy(m_answer, answer->data(), n);
        m_answer[n] = '\0';
    }
    return m_answer;
}

void ArcMapDdeLink::End() { m_conversation.reset(); }

}  // namespace CatalogView
