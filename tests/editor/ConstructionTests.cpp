#include "EditorFixture.h"

TEST_F (EditorFixture, CreateEditorGivesTheDesignedWindowAtItsFixedSize)
{
    EXPECT_EQ (editor->getWidth(), 512);
    EXPECT_EQ (editor->getHeight(), 528);
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getActiveEditor(), editor.get());
}
