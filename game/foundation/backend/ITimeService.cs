using System;

public interface ITimeService
{
    void GetCurrentTime(IBackendCallback<DateTime> callback);
}
