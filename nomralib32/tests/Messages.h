// Records the message boxes shown during a test.
#pragma once

#include <memory>
#include <vector>

#include "framework/MessageBox.h"

class MessageLog {
public:
    // Starts a fresh record.
    void Start()
    {
        m_recorder.reset();
        m_recorder = std::make_unique<CMessageRecorder>();
    }
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& m : m_recorder->Messages())
            texts.push_back(m.text);
        return texts;
    }

private:
    std::unique_ptr<CMessageRecorder> m_recorder;
};
