#pragma once

// A window of another X client, as another program's notice would be: opened above
// an area of the screen for this object's life, it makes the windows below see the
// real pointer leave and, once it closes, come back. Kept apart from JUCE, whose
// names clash with the X11 headers. Positions are in screen pixels.
class ForeignWindow
{
public:
    ForeignWindow (int x, int y, int width, int height);
    ~ForeignWindow();

    ForeignWindow (const ForeignWindow&) = delete;
    ForeignWindow& operator= (const ForeignWindow&) = delete;

private:
    void* display = nullptr;
    unsigned long window = 0;
};
