#include "FutureChain.h"

QRecursiveMutex& FutureChain::mutex()
{
    static QRecursiveMutex lock;
    return lock;
}
