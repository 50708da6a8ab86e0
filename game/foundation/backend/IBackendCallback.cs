using System;

public interface IBackendCallback<T>
{
    void OnSuccess(T response);
    void OnException(Exception error);
}
