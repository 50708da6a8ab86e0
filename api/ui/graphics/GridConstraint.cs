namespace OrvexEngine.UI
{
    public enum GridConstraint { Free = 0, ColumnCount = 1, RowCount = 2 }
}
