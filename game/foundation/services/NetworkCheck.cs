using System;
using System.Collections;
using System.Collections.Generic;

// The timed network check: calls success or failure once it knows.
public delegate IEnumerator NetworkCheck(float timeoutSeconds, Action success, Action failure);
