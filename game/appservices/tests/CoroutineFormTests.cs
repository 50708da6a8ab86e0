using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The game's coroutines are the compiler's iterator records; these cases
    // pin the behaviour of that form that the game relies on.
    [TestFixture]
    public class CoroutineFormTests
    {
        sealed class Resource : IDisposable
        {
            public int disposed;

            public void Dispose()
            {
                ++disposed;
            }
        }

        // An owner class with its routines, as game classes write theirs.
        sealed class Owner
        {
            public readonly List<string> trace = new List<string>();
            public IEnumerator nested;

            public IEnumerator WithoutYield()
            {
                trace.Add("body");
                yield break;
            }

            public IEnumerator WithFinally()
            {
                try
                {
                    trace.Add("body");
                    yield return null;
                }
                finally
                {
                    trace.Add("finally");
                }
            }

            public IEnumerator InUsing(Resource resource)
            {
                using (resource)
                {
                    trace.Add("before");
                    yield return new WaitForEndOfFrame();
                    trace.Add(resource.disposed == 0 ? "used" : "used disposed");
                }
                trace.Add("after " + resource.disposed);
            }

            public IEnumerable<object> CountFrom(int start)
            {
                while (start < 3)
                {
                    yield return start;
                    ++start;
                }
            }

            public IEnumerator ThrowsOnResume()
            {
                try
                {
                    yield return null;
                    throw new InvalidOperationException("step failed");
                }
                finally
                {
                    trace.Add("finally");
                }
            }

            public IEnumerator StepsItself()
            {
                trace.Add(nested.MoveNext() ? "nested ran" : "nested refused");
                yield return null;
            }
        }

        static void BodyWithoutYieldsFinishesInsideStartCoroutine()
        {
            var owner = new Owner();
            var host = new GameObject("form host").AddComponent<FormHost>();
            try
            {
                Coroutine handle = host.StartCoroutine(owner.WithoutYield());
                Assert.IsNull(handle);
                CollectionAssert.AreEqual(new[] { "body" }, owner.trace);
            }
            finally
            {
                DestroyAndStep(host.gameObject);
            }
        }

        static void DisposeBeforeTheFirstStepRunsNothing()
        {
            var owner = new Owner();
            IEnumerator routine = owner.WithFinally();
            ((IDisposable)routine).Dispose();
            Assert.IsFalse(routine.MoveNext());
            CollectionAssert.IsEmpty(owner.trace);
        }

        static void DisposeWhileSuspendedInUsingDisposesOnce()
        {
            var owner = new Owner();
            var resource = new Resource();
            IEnumerator routine = owner.InUsing(resource);
            Assert.IsTrue(routine.MoveNext());
            ((IDisposable)routine).Dispose();
            ((IDisposable)routine).Dispose();
            Assert.AreEqual(1, resource.disposed);
            Assert.IsFalse(routine.MoveNext());
            CollectionAssert.AreEqual(new[] { "before" }, owner.trace);
        }

        static void YieldInsideUsingKeepsTheResource()
        {
            var owner = new Owner();
            var resource = new Resource();
            IEnumerator routine = owner.InUsing(resource);
            Assert.IsTrue(routine.MoveNext());
            Assert.IsInstanceOf<WaitForEndOfFrame>(routine.Current);
            Assert.AreEqual(0, resource.disposed);
            Assert.IsFalse(routine.MoveNext());
            CollectionAssert.AreEqual(new[] { "before", "used", "after 1" }, owner.trace);
        }

        static void GetEnumeratorGivesTheRecordThenAFreshOne()
        {
            IEnumerable<object> made = new Owner().CountFrom(1);
            IEnumerator<object> first = made.GetEnumerator();
            Assert.AreSame(made, first);
            Assert.IsTrue(first.MoveNext());
            Assert.IsTrue(first.MoveNext());
            Assert.AreEqual(2, first.Current);
            IEnumerator second = ((IEnumerable)made).GetEnumerator();
            Assert.AreNotSame(made, second);
            Assert.IsTrue(second.MoveNext());
            Assert.AreEqual(1, second.Current);
        }

        static void ResetThrowsAndChangesNothing()
        {
            var owner = new Owner();
            IEnumerator routine = owner.WithFinally();
            Assert.IsTrue(routine.MoveNext());
            Assert.Throws<NotSupportedException>(routine.Reset);
            Assert.IsFalse(routine.MoveNext());
            CollectionAssert.AreEqual(new[] { "body", "finally" }, owner.trace);
        }

        static void CurrentBeforeTheFirstStepIsNull()
        {
            IEnumerator routine = new Owner().InUsing(new Resource());
            Assert.IsNull(routine.Current);
            Assert.IsNull(((IEnumerator<object>)routine).Current);
        }

        static void AThrowingStepFinishesTheRecordAfterItsFinally()
        {
            var owner = new Owner();
            IEnumerator routine = owner.ThrowsOnResume();
            Assert.IsTrue(routine.MoveNext());
            Assert.Throws<InvalidOperationException>(() => routine.MoveNext());
            CollectionAssert.AreEqual(new[] { "finally" }, owner.trace);
            Assert.IsFalse(routine.MoveNext());
        }

        static void ANestedStepOfTheRunningRecordIsRefused()
        {
            var owner = new Owner();
            owner.nested = owner.StepsItself();
            Assert.IsTrue(owner.nested.MoveNext());
            CollectionAssert.AreEqual(new[] { "nested refused" }, owner.trace);
        }

        public static readonly object[] Cases =
        {
            Case(BodyWithoutYieldsFinishesInsideStartCoroutine),
            Case(DisposeBeforeTheFirstStepRunsNothing),
            Case(DisposeWhileSuspendedInUsingDisposesOnce),
            Case(YieldInsideUsingKeepsTheResource),
            Case(GetEnumeratorGivesTheRecordThenAFreshOne),
            Case(ResetThrowsAndChangesNothing),
            Case(CurrentBeforeTheFirstStepIsNull),
            Case(AThrowingStepFinishesTheRecordAfterItsFinally),
            Case(ANestedStepOfTheRunningRecordIsRefused),
        };

        static TestCaseData Case(Action check)
        {
            return new TestCaseData(check).SetName(check.Method.Name);
        }

        [TestCaseSource("Cases")]
        public void TheFormBehavesAsTheGameRelies(Action check)
        {
            check();
        }

        static void DestroyAndStep(GameObject target)
        {
            OrvexEngine.Object.Destroy(target);
            Frames.Run(1);
        }
    }

    public sealed class FormHost : MonoBehaviour
    {
    }
}
