#pragma once

// Something whose cost per audio block is timed: one call processes one block.
class BlockRunner
{
public:
    virtual ~BlockRunner() = default;
    virtual void runBlock() = 0;
};
